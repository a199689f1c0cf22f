# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the companion as a person or a script would and checks its output and exit
# status. Called by CTest with -DCALC=<path to rivulox-calc> and, for a cross build,
# -DEMULATOR=<what runs it here> (Wine for Windows, whose programs end lines in "\r\n").
# With -DCOMMA_LOCALE=<name>, checks instead that under that locale the companion reads
# and writes ","; with -DLOCALEDIR=<the build's catalogues> too, that a Spanish locale's
# message is in Spanish while the batch lines, which a program reads, stay English.

function(expect_run name)
    cmake_parse_arguments(ARG "" "STATUS;STDOUT;STDERR;INPUT;LOCALE" "ARGS" ${ARGN})
    if(NOT DEFINED ARG_LOCALE)
        set(ARG_LOCALE C)
    endif()
    set(input_option)
    if(DEFINED ARG_INPUT)
        file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.in" "${ARG_INPUT}")
        set(input_option INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/${name}.in")
    endif()
    set(catalogues)
    if(DEFINED LOCALEDIR)
        set(catalogues LANGUAGE= RIVULOX_LOCALEDIR=${LOCALEDIR})
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${ARG_LOCALE} ${catalogues} ${EMULATOR} "${CALC}" ${ARG_ARGS}
        ${input_option}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(EMULATOR)
        string(REPLACE "\r\n" "\n" out "${out}")
        string(REPLACE "\r\n" "\n" err "${err}")
    endif()
    if(NOT status STREQUAL ARG_STATUS)
        message(SEND_ERROR "${name}: exit status ${status}, expected ${ARG_STATUS}\n${out}${err}")
    endif()
    if(DEFINED ARG_STDOUT AND NOT out STREQUAL ARG_STDOUT)
        message(SEND_ERROR "${name}: standard output\n[${out}]\nexpected\n[${ARG_STDOUT}]")
    endif()
    if(DEFINED ARG_STDERR AND NOT err MATCHES "${ARG_STDERR}")
        message(SEND_ERROR "${name}: standard error\n[${err}]\ndoes not match [${ARG_STDERR}]")
    endif()
endfunction()

if(DEFINED COMMA_LOCALE)
    execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
    string(REPLACE "." "\\." pattern "${COMMA_LOCALE}")
    string(REPLACE "UTF-8" "(UTF-8|utf8)" pattern "${pattern}")
    if(NOT locales MATCHES "${pattern}")
        message(FATAL_ERROR "locale ${COMMA_LOCALE} is not installed; scripts/test makes it")
    endif()
    expect_run(comma_decimal ARGS "12,5" "1/3 cup" LOCALE ${COMMA_LOCALE} STATUS 0
        STDOUT " 6,00 gal/hr\n0,100 gal/min\n22,71 L/hr\n 6,31 cm³/s\n")
    set(example "for example 20 or 12,5")
    if(DEFINED LOCALEDIR)
        set(example "por ejemplo 20 o 12,5")
    endif()
    expect_run(comma_locale_rejects_dot ARGS "12.5" LOCALE ${COMMA_LOCALE} STATUS 1
        STDOUT "" STDERR "${example}")
    expect_run(comma_batch ARGS --batch LOCALE ${COMMA_LOCALE} STATUS 0
        INPUT "12,5\t1/3 cup\n12.5\t1/3 cup\n"
        STDOUT "ok\t6,00\t0,100\t22,71\t6,31\t\nconversion\t\t\t\t\tThe fill time must be a number of seconds, for example 20 or 12,5.\n")
    return()
endif()

expect_run(one_cup ARGS 20 "1 cup" STATUS 0
    STDOUT "11.24 gal/hr\n0.188 gal/min\n42.56 L/hr\n11.84 cm³/s\n")
expect_run(default_container ARGS 10 STATUS 0
    STDOUT " 5.63 gal/hr\n0.094 gal/min\n21.31 L/hr\n 5.92 cm³/s\n")
expect_run(negative_time ARGS -10 STATUS 0
    STDOUT " -5.63 gal/hr\n-0.094 gal/min\n-21.31 L/hr\n -5.92 cm³/s\n")
expect_run(not_a_number ARGS abc STATUS 1 STDOUT ""
    STDERR "fill time must be a number of seconds")
expect_run(zero ARGS 0 "1 cup" STATUS 1 STDOUT "" STDERR "zero or too close to zero")
expect_run(partial ARGS 2e-37 "1 cup" STATUS 1
    STDERR "zero or too close to zero")
expect_run(unknown_container ARGS 20 "1 Cup" STATUS 3 STDOUT ""
    STDERR "\"1 Cup\" is not a container size.*\"1/4 cup\" \"1/3 cup\" \"1/2 cup\" \"3/4 cup\" \"1 cup\"")
# The parser's messages name the program in front, as every other message does.
expect_run(no_time STATUS 2 STDOUT "" STDERR "^rivulox-calc: .*TIME.*\nRun rivulox-calc --help")
expect_run(unknown_option ARGS --frobnicate 20 STATUS 2 STDERR "^rivulox-calc: .*--frobnicate")
expect_run(batch_with_time ARGS --batch 20 STATUS 2)
expect_run(version ARGS --version STATUS 0 STDOUT "rivulox-calc 1.00\n")
expect_run(help ARGS --help STATUS 0)
expect_run(batch ARGS --batch STATUS 0
    INPUT "20\t1 cup\nabc\t1 cup\n20\t2 cups\r\n10\t1/4 cup"
    STDOUT "ok\t11.24\t0.188\t42.56\t11.84\t\nconversion\t\t\t\t\tThe fill time must be a number of seconds, for example 20 or 12.5.\nnone\t\t\t\t\t\nok\t5.63\t0.094\t21.31\t5.92\t\n")
expect_run(batch_empty ARGS --batch STATUS 0 INPUT "" STDOUT "")
