# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs rivulox-calc survey as a grower or a script would and checks its reports, files
# and exit statuses. Called by CTest with -DCALC=<rivulox-calc> -DDATA=<folder of CSV
# files> -DWORK=<scratch folder>.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(name STATUS s [ARGS ...] [INPUT text] [LOCALE l]): sets ${name}_out and ${name}_err.
function(run name)
    cmake_parse_arguments(ARG "" "STATUS;INPUT;LOCALE" "ARGS" ${ARGN})
    if(NOT DEFINED ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    set(input_option)
    if(DEFINED ARG_INPUT)
        file(WRITE "${WORK}/${name}.in" "${ARG_INPUT}")
        set(input_option INPUT_FILE "${WORK}/${name}.in")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${ARG_LOCALE} "${CALC}" survey
            ${ARG_ARGS}
        ${input_option} WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status STREQUAL ARG_STATUS)
        message(SEND_ERROR "${name}: exit status ${status}, expected ${ARG_STATUS}\n${out}${err}")
    endif()
    set(${name}_out "${out}" PARENT_SCOPE)
    set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match name text pattern)
    if(NOT text MATCHES "${pattern}")
        message(SEND_ERROR "${name}: [${text}] does not match [${pattern}]")
    endif()
endfunction()

# Eighteen fill times of one cup: the table with its flags, then the summary in words.
run(eighteen STATUS 0 ARGS "${DATA}/zone18.csv")
expect_match(eighteen "${eighteen_out}"
    "Distribution uniformity \\(low quarter, the 5 lowest of 18\\): 85\\.5 % — good")
expect_match(eighteen "${eighteen_out}" "   6  A5       1 cup        25\\.90    8\\.69  32\\.88       81\\.2           -  LOW\n")
expect_match(eighteen "${eighteen_out}" "   7  A6       1 cup        19\\.80   11\\.36  43\\.02      106\\.2           -\n")
expect_match(eighteen "${eighteen_out}" "Low emitters \\(below 85 % of the mean\\): 2\n")
expect_match(eighteen "${eighteen_out}" "No rated flow is given")

execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
if(NOT locales MATCHES "de_DE\\.(UTF-8|utf8)")
    message(SEND_ERROR "locale de_DE.UTF-8 is not installed; scripts/test makes it")
endif()
run(comma STATUS 0 ARGS "${DATA}/zone18.csv" --summary LOCALE de_DE.UTF-8)
expect_match(comma "${comma_out}" "18\\): 85,5 % — good")

# Rows that cannot be used are listed on standard error, shown in the table as typed, and
# the figures come from the rest, provisionally.
run(mixed STATUS 4 ARGS "${DATA}/mixed.csv" --rated 1)
expect_match(mixed "${mixed_err}" "not usable, line 5, seconds: \"1m20\" is not a number of seconds, for example 80\n")
expect_match(mixed "${mixed_err}" "not usable, line 7, seconds: 0 s: record an emitter that gave no water as did not fill")
expect_match(mixed "${mixed_out}" "\n   5  A4 +1 cup +\"1m20\" +- +- +- +- +NOT USABLE\n")
expect_match(mixed "${mixed_out}" "\n   7  A6 +1 cup +0\\.00 +- +- +- +- +NOT USABLE\n")
expect_match(mixed "${mixed_out}" "excluded: cup knocked over")
expect_match(mixed "${mixed_out}" "Readings used: 4 \\(1 excluded, 2 not usable\\)")
expect_match(mixed "${mixed_out}" "% — [a-z]+ \\(provisional: 2 readings not usable\\)\n")

# The streamed summary (a million rows keep only their flows) and the full one agree,
# including a rating that first appears after a reading without one.
foreach(rated "" 1)
    set(rated_args)
    if(rated)
        set(rated_args --rated ${rated} --rated-unit L/hr)
    endif()
    run(full STATUS 4 ARGS "${DATA}/mixed.csv" --format json ${rated_args})
    run(streamed STATUS 4 ARGS "${DATA}/mixed.csv" --format json --summary ${rated_args})
    foreach(member basis summary notes skipped)
        string(JSON full_member GET "${full_out}" ${member})
        string(JSON streamed_member GET "${streamed_out}" ${member})
        if(NOT full_member STREQUAL streamed_member)
            message(SEND_ERROR "rated '${rated}': ${member} differs when streamed:\n"
                "${full_member}\n${streamed_member}")
        endif()
    endforeach()
endforeach()
string(JSON basis GET "${full_out}" basis)
string(JSON first_line GET "${full_out}" readings 0 line)
string(JSON first_flag GET "${full_out}" readings 0 flag)
string(JSON du GET "${full_out}" summary du_lq)
string(JSON skipped_column GET "${full_out}" skipped 0 column)
if(NOT basis STREQUAL "percent_of_rated" OR NOT first_line EQUAL 2 OR NOT skipped_column STREQUAL "seconds"
    OR NOT du MATCHES "^[0-9.]+$")
    message(SEND_ERROR "json: basis ${basis}, first line ${first_line}, column ${skipped_column}, du ${du}")
endif()
run(json_summary STATUS 4 ARGS "${DATA}/mixed.csv" --format json --summary)
string(JSON has_readings ERROR_VARIABLE no_readings GET "${json_summary_out}" readings)
if(NOT no_readings)
    message(SEND_ERROR "--summary --format json still lists the readings")
endif()

# CSV on standard input, saved as a survey document and read back with the same figures.
file(READ "${DATA}/zone18.csv" zone18)
run(stdin STATUS 0 ARGS - --format json --output zone.rivulox-survey INPUT "${zone18}")
run(document STATUS 0 ARGS zone.rivulox-survey --format json)
string(JSON stdin_summary GET "${stdin_out}" summary)
string(JSON document_summary GET "${document_out}" summary)
if(NOT stdin_summary STREQUAL document_summary)
    message(SEND_ERROR "the saved document gives other figures:\n${stdin_summary}\n${document_summary}")
endif()
run(to_csv STATUS 0 ARGS zone.rivulox-survey --output again.csv --format csv)
run(from_csv STATUS 0 ARGS again.csv --format json)
string(JSON again_summary GET "${from_csv_out}" summary)
if(NOT again_summary STREQUAL document_summary)
    message(SEND_ERROR "the exported CSV gives other figures")
endif()

# The 36-emitter zone as a CSV of times alone: the default container, the emitter that
# gave no water counted, its reading in JSON, and the same figures from the document.
run(zone36 STATUS 0 ARGS "${DATA}/zone36.csv" --rated 1)
expect_match(zone36 "${zone36_out}" "\n  32  L4-E04 +did not fill: 0\\.0 mL +300\\.00 +0\\.00 +0\\.00 +0\\.0 +0\\.0  LOW\n")
expect_match(zone36 "${zone36_out}" "\nReadings used: 35 \\(1 excluded\\)\n1 emitter gave no water\n")
expect_match(zone36 "${zone36_out}" "the 9 lowest of 35\\): 79\\.7 % — fair\n")
expect_match(zone36 "${zone36_out}" "default container 1/4 cup")
run(zone36_json STATUS 0 ARGS "${DATA}/zone36.csv" --rated 1 --format json)
run(zone36_document STATUS 0 ARGS "${DATA}/zone36.rivulox-survey" --format json)
foreach(out zone36_json_out zone36_document_out)
    string(JSON filled GET "${${out}}" readings 30 filled)
    string(JSON flow GET "${${out}}" readings 30 flow_L_hr)
    string(JSON no_flow GET "${${out}}" summary no_flow_count)
    string(JSON unusable GET "${${out}}" summary unusable_count)
    string(JSON provisional GET "${${out}}" summary provisional)
    string(JSON du GET "${${out}}" summary du_lq)
    if(NOT filled STREQUAL "OFF" OR NOT flow EQUAL 0 OR NOT no_flow EQUAL 1 OR NOT unusable EQUAL 0
        OR NOT provisional STREQUAL "OFF" OR NOT du MATCHES "^79\\.702400294913")
        message(SEND_ERROR "${out}: filled ${filled}, flow ${flow}, no_flow_count ${no_flow}, "
            "unusable_count ${unusable}, provisional ${provisional}, du_lq ${du}")
    endif()
endforeach()

# A blank time is a reading that cannot be used yet: kept by --output, as CSV and as a
# document, and listed; the verdict is provisional until it is filled in.
set(blank_csv "emitter,seconds,note\nA,20,\nB,,forgot the time\nC,21,\nD,22,\nE,1:05,\nF,20.5,\nG,21.5,\n")
run(blank STATUS 4 ARGS - --format json --output kept.csv INPUT "${blank_csv}")
expect_match(blank "${blank_err}" "not usable, line 3, seconds: no seconds")
expect_match(blank "${blank_err}" "not usable, line 6, seconds: \"1:05\" is not a number of seconds")
string(JSON unusable GET "${blank_out}" summary unusable_count)
string(JSON provisional GET "${blank_out}" summary provisional)
string(JSON problem GET "${blank_out}" readings 1 problem)
string(JSON typed GET "${blank_out}" readings 4 entered_text seconds)
if(NOT unusable EQUAL 2 OR NOT provisional STREQUAL "ON" OR NOT problem MATCHES "^no seconds"
    OR NOT typed STREQUAL "1:05")
    message(SEND_ERROR "blank: unusable_count ${unusable}, provisional ${provisional}, "
        "problem ${problem}, typed ${typed}")
endif()
file(READ "${WORK}/kept.csv" kept)
expect_match(kept "${kept}" "\nB,1/4 cup,,,,,,,forgot the time,,,,,,,,\"no seconds: ")
expect_match(kept "${kept}" "\nE,1/4 cup,,1:05,")
run(blank_document STATUS 4 ARGS - --output kept.rivulox-survey --summary INPUT "${blank_csv}")
expect_match(blank_document "${blank_document_out}" "\\(provisional: 2 readings not usable\\)\n")
run(kept_again STATUS 4 ARGS kept.rivulox-survey --format json)
string(JSON count LENGTH "${kept_again_out}" readings)
string(JSON again_typed GET "${kept_again_out}" readings 4 entered_text seconds)
if(NOT count EQUAL 7 OR NOT again_typed STREQUAL "1:05")
    message(SEND_ERROR "the saved document has ${count} readings, typed '${again_typed}'")
endif()

# A catch survey: the mL caught in a fixed time.
run(catch STATUS 0 ARGS - --seconds 30 --summary INPUT "emitter,volume_ml\nA,100\nB,0\nC,90\nD,110\n")
expect_match(catch "${catch_out}" "Lowest flow: 0\\.00 gal/hr \\(0\\.00 L/hr\\)")
expect_match(catch "${catch_out}" "Highest flow: 3\\.49 gal/hr \\(13\\.20 L/hr\\)")

# Nothing usable, unreadable files and usage errors.
run(all_excluded STATUS 1 ARGS - --container "1 cup" INPUT "seconds,excluded\n20,spilt\n")
expect_match(all_excluded "${all_excluded_err}" "no reading can be used")
run(missing STATUS 1 ARGS no-such-file.csv)
expect_match(missing "${missing_err}" "Cannot open \"no-such-file.csv\"")
run(no_container STATUS 1 ARGS - INPUT "emitter,volume_ml\nA,20\n" --seconds 60 --summary)
file(WRITE "${WORK}/newer.rivulox-survey" "{\"format\": \"rivulox-survey\", \"version\": 7}")
run(newer STATUS 1 ARGS newer.rivulox-survey)
expect_match(newer "${newer_err}" "newer Rivulox")
run(bad_format STATUS 2 ARGS "${DATA}/zone18.csv" --format xml)
run(summary_csv STATUS 2 ARGS "${DATA}/zone18.csv" --summary --format csv)
run(bad_container STATUS 2 ARGS "${DATA}/zone18.csv" --container "2 cups")
expect_match(bad_container "${bad_container_err}" "\"2 cups\" is not a container")
run(bad_output STATUS 2 ARGS "${DATA}/zone18.csv" --output zone.txt)
run(crossed STATUS 2 ARGS "${DATA}/zone18.csv" --low 120 --high 80)
run(help STATUS 0 ARGS --help)
expect_match(help "${help_out}" "Exit status: 0 every row used, 4 some readings not usable")
