# Writes each task's result per host to the JSON file ECR_TASK_RESULTS names,
# for the test to read: {"task name": {"host": result, ...}, ...}.
import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = r"""
name: task_results
type: aggregate
short_description: Task results as one JSON file
description: Writes each task's result per host to the file ECR_TASK_RESULTS names.
"""


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = "aggregate"
    CALLBACK_NAME = "task_results"
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super().__init__()
        self.results = {}

    def record(self, result, **extra):
        by_host = self.results.setdefault(result._task.get_name(), {})
        by_host[result._host.get_name()] = dict(result._result, **extra)

    def v2_runner_on_ok(self, result):
        self.record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self.record(result, failed=True)

    def v2_runner_on_skipped(self, result):
        self.record(result, skipped=True)

    def v2_playbook_on_stats(self, stats):
        with open(os.environ["ECR_TASK_RESULTS"], "w", encoding="utf-8") as f:
            json.dump(self.results, f, ensure_ascii=False)
