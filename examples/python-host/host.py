#!/usr/bin/env python3
"""A host program in Python that embeds the settings wizard through its C
interface (ecrwizard/ecr_dispatch.h), with ctypes and nothing else: the way
a point-of-sale program written in any language with a C foreign function
interface embeds it.

    host.py [--library-dir DIR] [--model N] [--state FILE] [--check]

It creates the emulated register's driver with ecr_driver_create, shows the
wizard on it with WizardShow, and when the window is closed reads a setting
back through the driver's late-bound interface. --check does the same
without a window: it creates the driver, reads Model and a setting, prints
them and releases the driver."""

import argparse
import ctypes
import ctypes.util
import os
import sys

# ecr_dispatch.h, in ctypes terms.
VT_I4, VT_R8, VT_STR, VT_DISPATCH, VT_BOOL = 3, 5, 8, 9, 11
DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT = 1, 2, 4


class EcrString(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("size", ctypes.c_int32)]


class EcrDispatch(ctypes.Structure):
    pass


class VariantValue(ctypes.Union):
    _fields_ = [("i4", ctypes.c_int32), ("r8", ctypes.c_double), ("str", EcrString),
                ("disp", ctypes.POINTER(EcrDispatch)), ("b", ctypes.c_int32)]


class EcrVariant(ctypes.Structure):
    _fields_ = [("vt", ctypes.c_uint16), ("u", VariantValue)]


DispatchPtr = ctypes.POINTER(EcrDispatch)
AddRefFn = ctypes.CFUNCTYPE(ctypes.c_uint32, DispatchPtr)
ReleaseFn = ctypes.CFUNCTYPE(ctypes.c_uint32, DispatchPtr)
GetIDOfNameFn = ctypes.CFUNCTYPE(ctypes.c_int32, DispatchPtr, ctypes.c_char_p,
                                 ctypes.POINTER(ctypes.c_int32))
InvokeFn = ctypes.CFUNCTYPE(ctypes.c_int32, DispatchPtr, ctypes.c_int32, ctypes.c_uint16,
                            ctypes.POINTER(EcrVariant), ctypes.POINTER(EcrVariant))


class EcrDispatchVtbl(ctypes.Structure):
    _fields_ = [("AddRef", AddRefFn), ("Release", ReleaseFn), ("GetIDOfName", GetIDOfNameFn),
                ("Invoke", InvokeFn)]


EcrDispatch._fields_ = [("lpVtbl", ctypes.POINTER(EcrDispatchVtbl))]

libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.free.argtypes = [ctypes.c_void_p]


class DriverError(Exception):
    pass


class Driver:
    """The register's driver, called late-bound: members by name."""

    def __init__(self, pointer):
        self.pointer = pointer
        self.vtbl = pointer.contents.lpVtbl.contents

    def release(self):
        if self.pointer:
            self.vtbl.Release(self.pointer)
            self.pointer = None

    def _id(self, name):
        dispid = ctypes.c_int32(-1)
        if self.vtbl.GetIDOfName(self.pointer, name.encode("utf-8"), ctypes.byref(dispid)) != 0:
            raise DriverError("the driver has no member %s" % name)
        return dispid.value

    def _invoke(self, name, flags, arg=None):
        result = EcrVariant()
        if self.vtbl.Invoke(self.pointer, self._id(name), flags,
                            ctypes.byref(arg) if arg is not None else None,
                            ctypes.byref(result)) != 0:
            raise DriverError("the call of %s failed" % name)
        return result

    def get(self, name):
        return from_variant(self._invoke(name, DISPATCH_PROPERTYGET))

    def put(self, name, value):
        holder = to_variant(value)
        self._invoke(name, DISPATCH_PROPERTYPUT, holder.variant)

    def call(self, name):
        """A method: 0, or the register's error with the driver's description."""
        code = from_variant(self._invoke(name, DISPATCH_METHOD))
        if code != 0:
            raise DriverError("%s: %s" % (name, self.get("ResultDescription")))


def from_variant(variant):
    if variant.vt == VT_I4:
        return variant.u.i4
    if variant.vt == VT_R8:
        return variant.u.r8
    if variant.vt == VT_BOOL:
        return variant.u.b != 0
    if variant.vt == VT_STR:
        text = ctypes.string_at(variant.u.str.data, variant.u.str.size).decode("utf-8")
        libc.free(variant.u.str.data)  # the callee allocated it with malloc
        return text
    return None


class VariantHolder:
    """A variant for a put, with the buffer of its text kept alive."""

    def __init__(self, variant, buffer=None):
        self.variant, self.buffer = variant, buffer


def to_variant(value):
    variant = EcrVariant()
    if isinstance(value, bool):
        variant.vt, variant.u.b = VT_BOOL, int(value)
    elif isinstance(value, int):
        variant.vt, variant.u.i4 = VT_I4, value
    elif isinstance(value, float):
        variant.vt, variant.u.r8 = VT_R8, value
    else:
        data = str(value).encode("utf-8")
        buffer = ctypes.create_string_buffer(data, len(data))
        variant.vt = VT_STR
        variant.u.str = EcrString(ctypes.cast(buffer, ctypes.c_void_p), len(data))
        return VariantHolder(variant, buffer)
    return VariantHolder(variant)


def load(library_dir, name):
    path = os.path.join(library_dir, name) if library_dir else name
    try:
        return ctypes.CDLL(path)
    except OSError as error:
        sys.exit("host.py: cannot load %s: %s" % (path, error))


def create_driver(emulator, args):
    create = emulator.ecr_driver_create
    create.argtypes = [ctypes.c_char_p]
    create.restype = DispatchPtr
    pointer = create(args.encode("utf-8"))
    if not pointer:
        sys.exit("host.py: the driver could not be created")
    return Driver(pointer)


def escaped(value):
    """A value of the driver's key=value;... arguments."""
    return value.replace("\\", "\\\\").replace(";", "\\;")


def read_back(driver):
    """What the host reads after the wizard: the model and one setting,
    "Применение скидок:" (value purpose 11)."""
    model = driver.get("Model")
    driver.put("ValuePurpose", 11)
    driver.call("GetValue")
    print("Model: %d" % model)
    print("Value 11: %g" % driver.get("Value"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library-dir", help="folder of libecrwizard.so and libecremu.so "
                        "(default: the system's library path)")
    parser.add_argument("--model", type=int, default=57, help="emulated register model")
    parser.add_argument("--state", help="emulator state file")
    parser.add_argument("--check", action="store_true",
                        help="no window: create the driver, read Model and a setting, release")
    options = parser.parse_args()

    args = "model=%d" % options.model
    if options.state:
        args += ";state=" + escaped(os.path.abspath(options.state))
    emulator = load(options.library_dir, "libecremu.so.0")
    driver = create_driver(emulator, args)
    try:
        if not options.check:
            wizard = load(options.library_dir, "libecrwizard.so.0")
            wizard.WizardShow.argtypes = [ctypes.c_bool, ctypes.c_int32,
                                          ctypes.POINTER(EcrVariant)]
            wizard.WizardShow.restype = None
            variant = EcrVariant()
            variant.vt, variant.u.disp = VT_DISPATCH, driver.pointer
            wizard.WizardShow(False, 0, ctypes.byref(variant))
        read_back(driver)
    except DriverError as error:
        sys.exit("host.py: %s" % error)
    finally:
        driver.release()


if __name__ == "__main__":
    main()
