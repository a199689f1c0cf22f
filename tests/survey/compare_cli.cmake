# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs rivulox-calc compare as a grower or a script would: surveys of one zone, documents
# and CSV files mixed, compared as text, JSON and CSV, with the exit statuses of survey.
# Called by CTest with -DCALC=<rivulox-calc> -DSOURCE=<the source tree> -DWORK=<scratch
# folder> -DLOCALEDIR=<the build's catalogues>.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(name STATUS s [ARGS ...] [INPUT text] [DIR folder] [LOCALE l] [LANGUAGE list]): sets
# ${name}_out and ${name}_err.
function(run name)
    cmake_parse_arguments(ARG "" "STATUS;INPUT;DIR;LOCALE;LANGUAGE" "ARGS" ${ARGN})
    if(NOT DEFINED ARG_DIR)
        set(ARG_DIR "${WORK}")
    endif()
    if(NOT DEFINED ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    set(input_option)
    if(DEFINED ARG_INPUT)
        file(WRITE "${WORK}/${name}.in" "${ARG_INPUT}")
        set(input_option INPUT_FILE "${WORK}/${name}.in")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${ARG_LOCALE}
            LANGUAGE=${ARG_LANGUAGE} RIVULOX_LOCALEDIR=${LOCALEDIR} "${CALC}" compare ${ARG_ARGS}
        ${input_option} WORKING_DIRECTORY "${ARG_DIR}"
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

function(expect_equal name actual expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${name}: [${actual}], expected [${expected}]")
    endif()
endfunction()

# The README's comparison before and after flushing, a CSV file and a document: the
# companion still writes exactly what the README shows.
run(readme STATUS 0 DIR "${SOURCE}"
    ARGS tests/survey/data/flushing-before.csv tests/survey/data/flushing-after.rivulox-survey)
file(READ "${SOURCE}/README.md" readme)
string(REGEX REPLACE "\n$" "" shown "${readme_out}")
string(REPLACE "\n" "\n    " shown "    ${shown}")
string(REPLACE "\n    \n" "\n\n" shown "${shown}") # no blanks on an empty line
string(FIND "${readme}" "${shown}\n" at)
if(at EQUAL -1)
    message(SEND_ERROR "readme: the README does not show the comparison as the companion "
        "writes it:\n${readme_out}")
endif()
expect_match(readme "${readme_out}" "\nDU_lq 60\\.2 % poor → 89\\.0 % good, \\+28\\.8 points\n")
run(readme_comma STATUS 0 DIR "${SOURCE}" LOCALE de_DE.UTF-8
    ARGS tests/survey/data/flushing-before.csv tests/survey/data/flushing-after.rivulox-survey)
expect_match(readme_comma "${readme_comma_out}" "\nDU_lq 60,2 % poor → 89,0 % good, \\+28,8 points\n")
expect_match(readme "${readme_out}" "\nL3-E03 +fixed +0\\.00 gal/hr no water +0\\.93 gal/hr 98\\.3 %\n")
# In Spanish: the survey lines' plurals, a change in points, and the flags in the table.
run(readme_es STATUS 0 DIR "${SOURCE}" LOCALE es_ES.UTF-8 LANGUAGE es
    ARGS tests/survey/data/flushing-before.csv tests/survey/data/flushing-after.rivulox-survey)
expect_match(readme_es "${readme_es_out}" "^Evaluación 1: [^\n]*; 16 lecturas usadas\n")
expect_match(readme_es "${readme_es_out}" "\nUDcm 60,2 % [^\n]* → 89,0 % [^\n]*, \\+28,8 puntos\n")
expect_match(readme_es "${readme_es_out}" "\nL2-E02 [^\n]* 68,4 % BAJO +0,94 gal/hr 99,3 %\n")

# Three surveys of one zone, flows read from a meter in L/hr, each survey's mean exactly
# 4 L/hr (3.4 is low, 4.6 high):
#   first (CSV)        A 2, B 0 (dry), C 4, D 4, E 6, F 8, unlabelled 4
#   between (document) A 4, B 4, D 4 twice, G 4
#   last (CSV)         A 4, B 4, C excluded, D 4, F 8, H 4, unlabelled 2 and 2
file(WRITE "${WORK}/first.csv" "emitter,L_hr,excluded\nA,2,\nB,0,\nC,4,\nD,4,\nE,6,\nF,8,\n,4,\n")
set(between_readings)
foreach(label A B D D G)
    string(APPEND between_readings
        "{\"emitter\": \"${label}\", \"flow\": {\"value\": 4, \"unit\": \"L/hr\"}},")
endforeach()
string(REGEX REPLACE ",$" "" between_readings "${between_readings}")
file(WRITE "${WORK}/between.rivulox-survey"
    "{\"format\": \"rivulox-survey\", \"version\": 1, \"details\": {\"name\": \"Zone 3\", "
    "\"date\": \"2026-06-01\"}, \"readings\": [${between_readings}]}\n")
file(WRITE "${WORK}/last.csv"
    "emitter,L_hr,excluded\nA,4,\nB,4,\nC,4,cup knocked over\nD,4,\nF,8,\nH,4,\n,2,\n  ,2,\n")

run(three STATUS 0 ARGS first.csv between.rivulox-survey last.csv --format json)
# Each label: its status, then its flag in each survey ("-" where absent).
set(seen)
string(JSON emitters LENGTH "${three_out}" emitters)
math(EXPR last_emitter "${emitters} - 1")
foreach(e RANGE ${last_emitter})
    string(JSON label GET "${three_out}" emitters ${e} emitter)
    string(JSON status GET "${three_out}" emitters ${e} status)
    set(flags)
    foreach(s 0 1 2)
        string(JSON type TYPE "${three_out}" emitters ${e} flags ${s})
        if(type STREQUAL "NULL")
            list(APPEND flags "-")
        else()
            string(JSON flag GET "${three_out}" emitters ${e} flags ${s})
            list(APPEND flags "${flag}")
        endif()
    endforeach()
    string(JOIN "/" flags ${flags})
    string(APPEND seen "${label}: ${status} ${flags}\n")
endforeach()
expect_equal(three_statuses "${seen}" "A: fixed low/none/none
B: fixed no water/none/none
C: not comparable none/-/excluded
D: duplicate -/-/-
E: only in first high/-/-
F: still high high/-/high
G: only in between -/none/-
H: only in last -/-/none
")
string(JSON unlabelled GET "${three_out}" unlabelled)
expect_equal(three_unlabelled "${unlabelled}" "[ 1, 0, 2 ]")
string(JSON c_flows GET "${three_out}" emitters 2 flows_L_hr)
expect_equal(three_excluded_has_no_flow "${c_flows}" "[ 4.0, null, null ]")
string(JSON file GET "${three_out}" surveys 1 file)
string(JSON name GET "${three_out}" surveys 1 name)
string(JSON date GET "${three_out}" surveys 1 date)
string(JSON du GET "${three_out}" surveys 1 summary du_lq)
expect_equal(three_between "${file} ${name} ${date} ${du}"
    "between.rivulox-survey Zone 3 2026-06-01 100.0")

# The change from the first survey to the last, worked by hand:
# DU_lq: the 2 lowest of 7, (0 + 2) / 2 = 1 of 4 is 25 %; (2 + 2) / 2 = 2 of 4 is 50 %.
# CU: 100 (1 - 12 / 28) = 57.142857 %; 100 (1 - 8 / 28) = 71.428571 %.
# CV: sqrt(40 / 6) / 4 = 0.645497; sqrt(24 / 6) / 4 = 0.5; Us 100 (1 - CV).
# Mean 4 and 4: 0 %. Low 2 and 2, high 2 and 1.
foreach(check "du_lq;25.0" "cu;14.285714" "cv;-0.145497" "us;14.549722" "mean_L_hr_percent;0.0"
        "low_count;0" "high_count;-1")
    list(GET check 0 member)
    list(GET check 1 expected)
    string(JSON value GET "${three_out}" change ${member})
    # CMake has no floating point: the first 6 places compared as text.
    string(REGEX MATCH "^-?[0-9]+(\\.[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?)?" value "${value}")
    expect_equal("change ${member}" "${value}" "${expected}")
endforeach()

run(three_text STATUS 0 ARGS first.csv between.rivulox-survey last.csv)
expect_match(three_text "${three_text_out}"
    "^Survey 1: first.csv; 7 readings used\nSurvey 2: between.rivulox-survey — Zone 3, 2026-06-01; 5 readings used\nSurvey 3: last.csv; 7 readings used \\(1 excluded\\)\n\n")
expect_match(three_text "${three_text_out}"
    "\nDU_lq 25\\.0 % poor → 100\\.0 % excellent → 50\\.0 % poor, \\+25\\.0 points\n")
expect_match(three_text "${three_text_out}" "\nMean flow 1\\.06 gal/hr \\(4\\.00 L/hr\\) → [^\n]*, no change\n")
expect_match(three_text "${three_text_out}" "\nHigh emitters 2 → 0 → 1, -1\n")
expect_match(three_text "${three_text_out}"
    "\nReadings without a label, not compared: 1 in survey 1, 2 in survey 3\n")
# Steady emitters are left out; fixed first, in the order of the statuses.
string(REGEX MATCHALL "\n[A-H] +[a-z ]+[a-z]  " rows "${three_text_out}")
string(REGEX REPLACE "\n([A-H]) +([a-z ]+[a-z])  " "\\1 \\2" rows "${rows}")
expect_equal(three_text_order "${rows}"
    "A fixed;B fixed;F still high;C not comparable;E only in first;H only in last;G only in between;D duplicate")
expect_match(three_text "${three_text_out}" "\nD +duplicate +1 reading +2 readings +1 reading\n")
expect_match(three_text "${three_text_out}" "\nC +not comparable +1\\.06 gal/hr 100\\.0 % +- +excluded\n")

# A row per label (CMake reads the lines' CRLF as LF), a text that a spreadsheet would
# run as a formula behind an apostrophe, a label with a comma quoted.
file(WRITE "${WORK}/csv1.csv" "emitter,L_hr\n=SUM(A1),4\n\"L1,E2\",4\n")
file(WRITE "${WORK}/csv2.csv" "emitter,L_hr\n=SUM(A1),4\n\"L1,E2\",2\n")
# Readings on laterals: each lateral's mean in each survey, null (or "-") where it has
# none; absent from JSON when no survey has laterals.
file(WRITE "${WORK}/lateral1.csv" "emitter,L_hr,lateral\nA,2,R1\nB,4,R1\nC,6,R2\nD,5,R2\n")
file(WRITE "${WORK}/lateral2.csv" "emitter,L_hr,lateral\nA,4,R1\nB,4,R1\nX,9,\n")
run(laterals STATUS 0 ARGS lateral1.csv lateral2.csv --format json)
string(JSON r2_means GET "${laterals_out}" laterals 1 means_L_hr)
string(JSON r2_name GET "${laterals_out}" laterals 1 lateral)
expect_equal(laterals_json "${r2_name} ${r2_means}" "R2 [ 5.5, null ]")
string(JSON no_laterals ERROR_VARIABLE no_laterals_error GET "${three_out}" laterals)
if(NOT no_laterals_error)
    message(SEND_ERROR "three: laterals given without any lateral: ${no_laterals}")
endif()
run(laterals_text STATUS 0 ARGS lateral1.csv lateral2.csv)
expect_match(laterals_text "${laterals_text_out}" "\nBy lateral \\(mean flow\\):\nLateral +Survey 1 +Survey 2\nR1 +0\\.79 gal/hr \\(3\\.00 L/hr\\) +1\\.06 gal/hr \\(4\\.00 L/hr\\)\nR2 +1\\.45 gal/hr \\(5\\.50 L/hr\\) +-\n")

run(csv STATUS 0 ARGS csv1.csv csv2.csv --format csv)
expect_equal(csv "${csv_out}"
    "emitter,status,flow_L_hr_1,flow_gal_hr_1,percent_of_mean_1,flag_1,flow_L_hr_2,flow_gal_hr_2,percent_of_mean_2,flag_2\n'=SUM(A1),newly high,4,1.0566882094325938,100,none,4,1.0566882094325938,133.33333333333334,high\n\"L1,E2\",newly low,4,1.0566882094325938,100,none,2,0.5283441047162969,66.66666666666667,low\n")

# A label with a direction control is shown escaped, as survey shows it.
execute_process(COMMAND printf "emitter,L_hr\\nL1-E07\\342\\200\\256,4\\nB,4\\n"
    OUTPUT_FILE "${WORK}/bidi1.csv")
execute_process(COMMAND printf "emitter,L_hr\\nL1-E07\\342\\200\\256,1\\nB,4\\n"
    OUTPUT_FILE "${WORK}/bidi2.csv")
run(bidi STATUS 0 ARGS bidi1.csv bidi2.csv)
expect_match(bidi "${bidi_out}" "\nL1-E07\\\\u202E +newly low ")

# The same options as survey: --low 40 makes 2 of 4 (50 %) no longer low.
run(low_option STATUS 0 ARGS csv1.csv csv2.csv --low 40 --format csv)
expect_match(low_option "${low_option_out}" "\n\"L1,E2\",steady,")

# A column misspelt leaves every reading without its label: said, naming the file.
file(WRITE "${WORK}/misspelt.csv" "emiter,L_hr\nA,4\n")
run(misspelt STATUS 0 ARGS first.csv misspelt.csv)
expect_match(misspelt "${misspelt_err}"
    "^rivulox-calc: note: the first line of \"misspelt.csv\" names \"emiter\", which is no column")
expect_match(misspelt "${misspelt_out}" "without a label, not compared: 1 in survey 1, 1 in survey 2\n")

# Exit statuses as survey's.
file(WRITE "${WORK}/unusable.csv" "emitter,seconds\nA,20\nB,1m20\n")
run(unusable STATUS 4 ARGS first.csv unusable.csv)
expect_match(unusable "${unusable_err}"
    "^rivulox-calc: \"unusable.csv\": not usable, line 3, seconds: \"1m20\" is not a number")
expect_match(unusable "${unusable_out}" "; 1 reading used \\(1 not usable\\)\n")
file(WRITE "${WORK}/nothing.csv" "emitter,seconds\nA,1m20\n")
run(nothing STATUS 1 ARGS first.csv nothing.csv)
expect_match(nothing "${nothing_err}"
    "rivulox-calc: \"nothing.csv\": no reading can be used, so the survey has no figures")
expect_match(nothing "${nothing_out}" "\nDU_lq 25\\.0 % poor → not defined\n")
run(missing STATUS 1 ARGS first.csv missing.csv)
expect_match(missing "${missing_err}" "^rivulox-calc: Cannot open \"missing.csv\"")
file(WRITE "${WORK}/newer.rivulox-survey" "{\"format\": \"rivulox-survey\", \"version\": 99}\n")
run(newer STATUS 1 ARGS first.csv newer.rivulox-survey)
expect_match(newer "${newer_err}" "^rivulox-calc: \"newer.rivulox-survey\": ")
run(one_file STATUS 2 ARGS first.csv)
run(stdin_twice STATUS 2 ARGS - - INPUT "emitter,L_hr\nA,4\n")
expect_match(stdin_twice "${stdin_twice_err}" "^rivulox-calc compare: standard input \\(-\\)")
run(stdin_once STATUS 0 ARGS first.csv - --format csv INPUT "emitter,L_hr\nA,4\n")
expect_match(stdin_once "${stdin_once_out}" "\nA,fixed,2,")
run(bad_low STATUS 2 ARGS first.csv last.csv --low high)
expect_match(bad_low "${bad_low_err}" "^rivulox-calc compare: --low: \"high\" is not a number")
