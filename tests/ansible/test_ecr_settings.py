#!/usr/bin/env python3
"""The Ansible module ecr_settings, run for real: Debian's ansible-playbook
runs the example playbook and inventory of contrib/ansible against three
emulated registers, through ecr-xch.

test_ecr_settings.py ECR_XCH CONTRIB_ANSIBLE_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ECR_XCH = CONTRIB = None
HOSTS = ["shop-1", "shop-2", "shop-3"]
HERE = os.path.dirname(os.path.abspath(__file__))


class EcrSettingsPlaybook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="ecr-ansible-")
        cls.registers = os.path.join(cls.work, "registers")
        os.mkdir(cls.registers)
        cls.reference = os.path.join(CONTRIB, "files", "shop.xch")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def playbook(self, *extra):
        """Runs the example playbook; returns (exit code, results of the
        ecr_settings task by host)."""
        results = os.path.join(self.work, "results.json")
        if os.path.exists(results):
            os.remove(results)
        env = dict(os.environ, ANSIBLE_NOCOLOR="1", ECR_TASK_RESULTS=results,
                   ANSIBLE_CALLBACK_PLUGINS=os.path.join(HERE, "callback_plugins"),
                   ANSIBLE_CALLBACKS_ENABLED="task_results",
                   ANSIBLE_LOCAL_TEMP=os.path.join(self.work, "tmp"),
                   ANSIBLE_HOME=os.path.join(self.work, "ansible-home"),
                   ANSIBLE_RETRY_FILES_ENABLED="0")
        run = subprocess.run(
            ["ansible-playbook", "-i", os.path.join(CONTRIB, "inventory.ini"),
             os.path.join(CONTRIB, "playbook.yml"), "--diff",
             "-e", "ecr_xch=" + ECR_XCH, "-e", "registers_dir=" + self.registers, *extra],
            env=env, capture_output=True, text=True, timeout=240)
        if not os.path.exists(results):
            self.fail("no results:\n" + run.stdout + run.stderr)
        with open(results, encoding="utf-8") as f:
            return run.returncode, json.load(f)["Settings as in the exchange file"]

    def register_differs(self, host, xch):
        """ecr-xch's answer whether the register differs from a file."""
        state = os.path.join(self.registers, host + ".json")
        run = subprocess.run([ECR_XCH, "diff", xch, "--register", "--state", state],
                             capture_output=True, text=True, timeout=120)
        self.assertIn(run.returncode, (0, 1), run.stderr)
        return run.returncode == 1

    def write(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(text.encode("utf-8"))
        return path

    def test_playbook(self):
        # One test, in the order a technician meets these: each step
        # starts from the registers the one before left.
        with self.subTest("first run changes every register"):
            code, hosts = self.playbook()
            self.assertEqual(code, 0)
            self.assertEqual(sorted(hosts), HOSTS)
            for host, result in hosts.items():
                self.assertTrue(result["changed"], host)
                self.assertIn("ofd.shop.ru", result["diff"]["after"])
                self.assertIn("ОФД / Адрес: (caption 261)", result["diff"]["before"])
                self.assertFalse(self.register_differs(host, self.reference), host)

        with self.subTest("second run changes nothing"):
            code, hosts = self.playbook()
            self.assertEqual(code, 0)
            for host, result in hosts.items():
                self.assertFalse(result["changed"], host)
                self.assertEqual(result["settings"], [])

        other = self.write("other.xch", "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=0\r\n"
                                        "[Captions]\r\n261=\"ofd.other.ru\"\r\n")
        with self.subTest("check mode reports the changes and writes none"):
            code, hosts = self.playbook("--check", "-e", "settings_file=" + other)
            self.assertEqual(code, 0)
            for host, result in hosts.items():
                self.assertTrue(result["changed"], host)
                self.assertEqual([(s["selector"], s["purpose"]) for s in result["settings"]],
                                 [("value", 11), ("caption", 261)])
                self.assertIn("Применение скидок: (value 11): 0 (Запрещены)",
                              result["diff"]["after"])
                self.assertTrue(self.register_differs(host, other), host)
                self.assertFalse(self.register_differs(host, self.reference), host)

        # The file is refused before anything is written, with ecr-xch's own
        # (Russian) message: the file, its line and the setting.
        refused = [
            ("bad.xch", "[ECR]\r\n[Values]\r\n11=one\r\n", ["строка 3", "'one'"]),
            ("outside.xch", "[ECR]\r\n[Values]\r\n11=7\r\n",
             ["строка 3", "\"Применение скидок:\"", "(значение 11)"]),
        ]
        for name, text, parts in refused:
            path = self.write(name, text)
            with self.subTest("a refused file fails with the tool's message", file=name):
                code, hosts = self.playbook("-e", "settings_file=" + path)
                self.assertNotEqual(code, 0)
                for host, result in hosts.items():
                    self.assertTrue(result.get("failed"), host)
                    self.assertEqual(result["rc"], 2)
                    self.assertEqual(result["msg"], self.tool_message(host, path))
                    for part in [name] + parts:
                        self.assertIn(part, result["msg"])
                    self.assertFalse(self.register_differs(host, self.reference), host)

    def tool_message(self, host, xch):
        """What ecr-xch import --check says of a file, without its prefix."""
        state = os.path.join(self.registers, host + ".json")
        run = subprocess.run([ECR_XCH, "import", xch, "--check", "--state", state],
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertTrue(run.stderr.startswith("ecr-xch: "), run.stderr)
        return run.stderr[len("ecr-xch: "):].rstrip("\n")

if __name__ == "__main__":
    ECR_XCH, CONTRIB = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
