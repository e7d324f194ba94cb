#!/usr/bin/python3
# Brings a fiscal register's settings to what a settings exchange file holds,
# through ecr-xch: an Ansible module, on the Python standard library and
# Ansible's own module helpers only.

DOCUMENTATION = r"""
module: ecr_settings
short_description: Brings a fiscal register's settings to a settings exchange file
description:
  - Compares the register with the settings exchange file (C(.xch)) with
    C(ecr-xch import SRC --check --json), which validates the file as the
    import does, and imports the file only when the register differs.
  - Reports C(changed) only when the register differed; in check mode it
    writes nothing and says what it would change. With C(--diff) it shows
    the differing settings, named by the wizard's pages and labels.
  - The register is a driver plugin (C(driver), C(driver_args)) or the
    emulator built into ecr-xch (C(model), C(emulator_state)).
options:
  src:
    description: The settings exchange file, on the managed host.
    type: path
    required: true
  ecr_xch:
    description: The ecr-xch program; by default the one on PATH.
    type: path
  driver:
    description: The register's driver plugin (a shared library exporting C(ecr_driver_create)).
    type: path
  driver_args:
    description: The driver's arguments, C(key=value;...).
    type: str
  model:
    description: The emulated register's model (default 57).
    type: int
  emulator_state:
    description: The emulated register's state file.
    type: path
"""

EXAMPLES = r"""
- name: Shop registers hold the chain's settings
  ecr_settings:
    src: /etc/ecr/shop.xch
    driver: /usr/lib/x86_64-linux-gnu/ecr/driver.so
    driver_args: "port=/dev/ttyS0;baud=115200"
"""

RETURN = r"""
settings:
  description: The settings that differed, as ecr-xch's diff document lists them (side a the file, b the register).
  type: list
  returned: always
pictures:
  description: The pictures that differed.
  type: list
  returned: always
"""

import json

from ansible.module_utils.basic import AnsibleModule


def register_arguments(params):
    """ecr-xch's options that name the register."""
    args = []
    if params["driver"]:
        args += ["--driver", params["driver"]]
    if params["model"] is not None:
        args += ["--model", str(params["model"])]
    if params["emulator_state"]:
        args += ["--state", params["emulator_state"]]
    if params["driver_args"]:
        args += ["--driver-args", params["driver_args"]]
    return args


def tool_message(err, out, rc):
    """The tool's own message: its standard error without the program prefix."""
    lines = [line for line in (err or out or "").splitlines() if line.strip()]
    text = "\n".join(line[len("ecr-xch: "):] if line.startswith("ecr-xch: ") else line
                     for line in lines)
    return text or "ecr-xch stopped with exit code %d and no message" % rc


def side_line(setting, side):
    """One setting on one side, as a line of the module's diff; None when that side lacks it."""
    held = setting.get(side)
    if held is None:
        return None
    value = held["value"]
    if setting["selector"] == "caption":
        value = json.dumps(value, ensure_ascii=False)
    elif isinstance(value, float) and value.is_integer():
        value = int(value)
    shown = "%s" % value
    if held.get("item"):
        shown += " (%s)" % held["item"]
    name = " / ".join(part for part in (setting.get("page"), setting.get("label")) if part)
    where = "%s %d" % (setting["selector"], setting["purpose"])
    return "%s (%s): %s" % (name, where, shown) if name else "%s: %s" % (where, shown)


def picture_line(picture, side):
    held = picture.get(side)
    if held is None:
        return None
    closed = "" if held["closed"] else ", не закончена"
    return "Картинка %d: записей %d%s" % (picture["number"], held["records"], closed)


def diff_of(document, src):
    """Ansible's diff: the register before, the file's settings after."""
    before, after = [], []
    for setting in document["settings"]:
        for lines, side in ((before, "b"), (after, "a")):
            line = side_line(setting, side)
            if line is not None:
                lines.append(line)
    for picture in document["pictures"]:
        for lines, side in ((before, "b"), (after, "a")):
            line = picture_line(picture, side)
            if line is not None:
                lines.append(line)
    return {
        "before_header": "ККТ",
        "after_header": src,
        "before": "".join(line + "\n" for line in before),
        "after": "".join(line + "\n" for line in after),
    }


def main():
    module = AnsibleModule(
        argument_spec=dict(
            src=dict(type="path", required=True),
            ecr_xch=dict(type="path"),
            driver=dict(type="path"),
            driver_args=dict(type="str", no_log=False),
            model=dict(type="int"),
            emulator_state=dict(type="path"),
        ),
        mutually_exclusive=[("driver", "model"), ("driver", "emulator_state")],
        supports_check_mode=True,
    )
    params = module.params
    tool = params["ecr_xch"] or module.get_bin_path("ecr-xch", required=True)
    register = register_arguments(params)

    # Validates the file against the register and lists what would change:
    # 0 nothing, 1 changes, 2 trouble (the message is on standard error).
    rc, out, err = module.run_command([tool] + register + ["import", params["src"], "--check",
                                                           "--json"])
    if rc not in (0, 1):
        module.fail_json(msg=tool_message(err, out, rc), rc=rc)
    try:
        document = json.loads(out)
    except ValueError as error:
        module.fail_json(msg="ecr-xch gave no JSON document: %s" % error, rc=rc)
    changed = not document["same"]
    result = dict(changed=changed, settings=document["settings"],
                  pictures=document["pictures"])
    if changed:
        result["diff"] = diff_of(document, params["src"])
    if changed and not module.check_mode:
        rc, out, err = module.run_command([tool] + register + ["import", params["src"]])
        if rc != 0:
            # A setting the register refused: ecr-xch has written back what
            # the register held before and says so in its message.
            module.fail_json(msg=tool_message(err, out, rc), rc=rc, **result)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
