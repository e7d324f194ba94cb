# Runs host.py --check; it must exit 0 and print the model and the setting.
execute_process(COMMAND ${PYTHON} ${HOST} --check --model 72 --state ${STATE}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "^Model: 72\nValue 11: [0-9]+\n$")
    message(FATAL_ERROR "host.py --check: exit ${code}\n${out}${err}")
endif()
