# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs rivulox-calc survey as a grower or a script would and checks its reports, files
# and exit statuses. Called by CTest with -DCALC=<rivulox-calc> -DDATA=<folder of CSV
# files> -DWORK=<scratch folder> -DLOCALEDIR=<the build's catalogues>.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(name STATUS s [ARGS ...] [INPUT text] [LOCALE l] [LANGUAGE list]): sets ${name}_out
# and ${name}_err.
function(run name)
    cmake_parse_arguments(ARG "" "STATUS;INPUT;LOCALE;LANGUAGE" "ARGS" ${ARGN})
    if(NOT DEFINED ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    set(input_option)
    if(DEFINED ARG_INPUT)
        file(WRITE "${WORK}/${name}.in" "${ARG_INPUT}")
        set(input_option INPUT_FILE "${WORK}/${name}.in")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${ARG_LOCALE}
            LANGUAGE=${ARG_LANGUAGE} RIVULOX_LOCALEDIR=${LOCALEDIR} "${CALC}" survey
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

# In Spanish the library's sentences come from the catalogue, with their plural forms;
# under the C locale they stay English whatever LANGUAGE asks for, as under a locale
# with no catalogue. A file that cannot be read is said on standard error, in the same
# language, with the exit status after the expected text (0 when none is given). JSON
# keeps its values and its sentences in English in every language.
if(NOT locales MATCHES "es_ES\\.(UTF-8|utf8)")
    message(SEND_ERROR "locale es_ES.UTF-8 is not installed; scripts/test makes it")
endif()
file(WRITE "${WORK}/two-dry.csv"
    "emitter,seconds,filled,volume_ml\nA1,20,,\nA2,300,no,0\nA3,300,no,0\nA4,21,,\n")
file(WRITE "${WORK}/no-columns.csv" "name,time\nA1,20\n")
file(WRITE "${WORK}/dry-second.csv" "emitter,seconds\nA1,20\nA2,0\nA3,21\nA4,22\n")
file(WRITE "${WORK}/open-quote.csv" "emitter,seconds\nA1,20\nA2,21\nA3,22\nA4,\"23\n")
foreach(case
        "es_ES.UTF-8;es;flushing-before.csv;--summary;1 emisor no dio agua\n"
        "es_ES.UTF-8;es;two-dry.csv;--summary;2 emisores no dieron agua\n"
        "C;es;flushing-before.csv;--summary;1 emitter gave no water\n"
        "de_DE.UTF-8;de;two-dry.csv;--summary;2 emitters gave no water\n"
        "es_ES.UTF-8;es;no-columns.csv;--summary;La primera línea no nombra ninguna columna de lecturas \\(dice \"name\", \"time\"\\)\\. Debe;1"
        "C;es;no-columns.csv;--summary;The first line names no column of readings \\(it reads \"name\", \"time\"\\)\\. It must;1"
        "es_ES.UTF-8;es;zone18.csv;--summary;Uniformidad de distribución \\(cuarto inferior, las 5 más bajas de 18\\): 85,5 % — buena\n"
        "es_ES.UTF-8;es;zone18.csv;--summary;\nEmisores bajos \\(por debajo del 85 % de la media\\): 2\n"
        "es_ES.UTF-8;es;zone18.csv;--summary;\n- No se indica caudal nominal, así que no hay % del nominal\\.\n"
        "es_ES.UTF-8;es;block-pressures.csv;--summary;y al final de los laterales R2, R3 y R4\\.\n"
        "es_ES.UTF-8;es;zone18.csv;--format=json;\"rating\": \"good\""
        "es_ES.UTF-8;es;zone18.csv;--format=json;\"No rated flow is given, so there is no % of rated\\.\""
        "es_ES.UTF-8;es;two-dry.csv;--format=json;\"Only 4 readings: the figures are rough\\."
        "es_ES.UTF-8;es;block-pressures.csv;--format=json;\"verdict\": \"Looks like pressure or flushing"
        "es_ES.UTF-8;es;dry-second.csv;--format=json;\"problem\": \"0 s: record an emitter that gave no water;4"
        "es_ES.UTF-8;es;dry-second.csv;--format=json;0 s: registre el emisor que no dio agua;4"
        "es_ES.UTF-8;es;dry-second.csv;--format=json;\"skipped\": .\n    {\n      \"line\": 3,\n      \"column\": \"seconds\",\n      \"message\": \"0 s: record an emitter;4"
        "es_ES.UTF-8;es;open-quote.csv;--format=json;\"message\": \"a quote opened here is never closed;4"
        "es_ES.UTF-8;es;open-quote.csv;--format=json;unas comillas abiertas aquí no se cierran nunca;4")
    list(GET case 0 locale)
    list(GET case 1 language)
    list(GET case 2 file)
    list(GET case 3 options)
    list(GET case 4 expected)
    set(status 0)
    list(LENGTH case fields)
    if(fields GREATER 5)
        list(GET case 5 status)
    endif()
    if(NOT EXISTS "${WORK}/${file}")
        set(file "${DATA}/${file}")
    endif()
    run(language STATUS ${status} ARGS "${file}" ${options} LOCALE ${locale} LANGUAGE ${language})
    expect_match("${locale} ${file} ${options}" "${language_out}${language_err}" "${expected}")
endforeach()
# A file's content never changes with the language: an unusable pressure's problem cell
# stays English under es_ES.
file(WRITE "${WORK}/pressure-words.csv"
    "emitter,seconds,pressure,pressure_unit,lateral,position\nA1,20,,,L1,1\nP1,,abc,psi,L1,2\n")
run(pressure_words STATUS 0 ARGS pressure-words.csv --format csv LOCALE es_ES.UTF-8 LANGUAGE es)
expect_match(pressure_words "${pressure_words_out}"
    ",\"a pressure must be a number above 0 and at most 10000 kPa \\(100 bar\\), with its unit: psi, kPa, bar or m \\(metres of water head\\)\",")

# The companion's own words in Spanish too: the table's headings and flags, while the
# same run's JSON stays English; the help with CLI11's words, its -h,--help among the
# other options rather than in an English group of its own, and English under the C
# locale; a message of the parser, written whole.
run(table_es STATUS 0 ARGS "${DATA}/zone18.csv" LOCALE es_ES.UTF-8 LANGUAGE es)
expect_match(table_es "${table_es_out}" "^Línea  Emisor  Recipiente  Segundos  gal/hr .*  Marca\n")
expect_match(table_es "${table_es_out}" "\n    6  A5 [^\n]* 81,2 +-  BAJO\n")
run(json_es STATUS 0 ARGS "${DATA}/zone18.csv" --format json LOCALE es_ES.UTF-8 LANGUAGE es)
expect_match(json_es "${json_es_out}" "\"flag\": \"low\",")
expect_match(json_es "${json_es_out}" "\"rating\": \"good\",")
foreach(case
        "es_ES.UTF-8;Uso: rivulox-calc survey \\[OPCIONES\\] FILE\n\nArgumentos:\n  FILE TEXT OBLIGATORIO +Un documento [^\n]*\n\nOpciones:\n  -h,--help +Muestra esta ayuda y termina\n  --container "
        "C;Usage: rivulox-calc survey \\[OPTIONS\\] FILE\n\nPositionals:\n  FILE TEXT REQUIRED +A survey document [^\n]*\n\nOptions:\n  -h,--help +Print this help message and exit\n  --container ")
    list(GET case 0 locale)
    list(GET case 1 expected)
    run(help_language STATUS 0 ARGS --help LOCALE ${locale} LANGUAGE es)
    expect_match("${locale} --help" "${help_language_out}" "\n${expected}")
endforeach()
run(parser_es STATUS 2 ARGS "${DATA}/zone18.csv" --low LOCALE es_ES.UTF-8 LANGUAGE es)
expect_match(parser_es "${parser_es_err}"
    "^rivulox-calc survey: --low: falta 1 valor TEXT\nEjecute rivulox-calc survey --help para más información\\.\n$")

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

# A rated flow out of an emitter's bounds was read: 1e-320 gave a rating without its
# figure, 1e-300 a percent of 300 digits; 1e308 was refused as "must be more than 0".
foreach(case "1e-320;gal/hr" "1e-300;gal/hr" "1e308;gal/hr" "0.001;L/hr")
    list(GET case 0 rated)
    list(GET case 1 unit)
    run(rated_bounds STATUS 2 ARGS "${DATA}/zone18.csv" --rated ${rated} --rated-unit ${unit})
    expect_match("--rated ${rated}" "${rated_bounds_err}"
        "^rivulox-calc survey: --rated must be from [0-9.]+ to [0-9]+ ${unit}, for example")
endforeach()
run(rated_largest STATUS 0 ARGS "${DATA}/zone18.csv" --rated 1000 --rated-unit L/hr --summary)
expect_match(rated_largest "${rated_largest_out}" "18\\): 85\\.5 % — good\nCoefficient")
expect_match(rated_largest "${rated_largest_out}" "Mean % of rated: 4\\.1 %")
file(WRITE "${WORK}/tiny-rated.csv" "emitter,L_hr,rated_L_hr\nA,4,1e-320\nB,4,4\n")
run(tiny_rated STATUS 4 ARGS tiny-rated.csv --summary)
expect_match(tiny_rated "${tiny_rated_err}" "line 2, rated_L_hr: a rated flow must be from 0\\.01 to 1000 L/hr")

# A figure too wide for its column, 1e308 s, was written with all its 309 digits: the
# table gives it in scientific notation.
file(WRITE "${WORK}/wide.csv" "emitter,container,seconds\nA1,1 cup,1e308\nA2,1 cup,20\n")
run(wide STATUS 4 ARGS wide.csv)
expect_match(wide "${wide_out}" "\n   2  A1 +1 cup +1\\.00e\\+308 +- +- +- +- +NOT USABLE\n")
string(REGEX MATCH "[^\n]*1\\.00e\\+308[^\n]*" wide_line "${wide_out}")
string(LENGTH "${wide_line}" wide_length)
if(wide_length GREATER 90)
    message(SEND_ERROR "wide: a line of ${wide_length} characters: ${wide_line}")
endif()
run(wide_comma STATUS 4 ARGS wide.csv LOCALE de_DE.UTF-8)
expect_match(wide_comma "${wide_comma_out}" " 1,00e\\+308 ")

# A label with a direction control read "% 201 70E-1L" around the figures after it on a
# terminal: the table shows the control as \u202E, as it shows the other controls.
# U+202E and U+200B in UTF-8, through printf: CMake strings take no \u.
execute_process(COMMAND printf "emitter,L_hr\\nL1-E07\\342\\200\\256,4\\nL2-E08\\342\\200\\213,3\\n"
    OUTPUT_FILE "${WORK}/bidi.csv")
run(bidi STATUS 0 ARGS bidi.csv)
expect_match(bidi "${bidi_out}" "\n   2  L1-E07\\\\u202E +")
expect_match(bidi "${bidi_out}" "\n   3  L2-E08\\\\u200B +")

# Two labels that differ only by a character that cannot be seen read as one emitter:
# a note names them, escaped, in the text and in JSON, from the file, from a pipe (the
# plain label first, its look-alike further on) and from a document.
execute_process(
    COMMAND printf "emitter,L_hr\\nL1-E07,4\\nL2-E08,3\\nL1-E07\\342\\200\\213,4\\n"
    OUTPUT_FILE "${WORK}/alike.csv")
file(READ "${WORK}/alike.csv" alike_csv)
set(alike_note "Labels that look the same but differ by characters that cannot be seen: \"L1-E07\" and \"L1-E07\\\\u200B\"\\. Type them again")
run(alike STATUS 0 ARGS alike.csv --summary)
expect_match(alike "${alike_out}" "\n- ${alike_note}")
run(alike_pipe STATUS 0 ARGS - --output alike.rivulox-survey INPUT "${alike_csv}")
expect_match(alike_pipe "${alike_pipe_out}" "\n- ${alike_note}")
foreach(file alike.rivulox-survey alike.csv)
    run(alike_json STATUS 0 ARGS ${file} --format json)
    string(JSON last LENGTH "${alike_json_out}" notes)
    math(EXPR last "${last} - 1")
    string(JSON alike_last GET "${alike_json_out}" notes ${last})
    expect_match(alike_json "${alike_last}" "^${alike_note}")
endforeach()
run(unlike STATUS 0 ARGS bidi.csv --summary)
if(unlike_out MATCHES "look the same")
    message(SEND_ERROR "labels that look different are said to look the same:\n${unlike_out}")
endif()

# One label of 500 characters padded every row of the table to its width: the table
# cuts it at 40 characters, the last "…", and JSON and CSV keep it whole.
string(REPEAT "x" 500 long_label)
file(WRITE "${WORK}/long.csv" "emitter,L_hr\n${long_label},4\nB,3\n")
run(long STATUS 0 ARGS long.csv)
string(REPEAT "x" 39 cut_label)
expect_match(long "${long_out}" "\n   2  ${cut_label}…  meter ")
string(REPEAT " " 41 pad)
expect_match(long "${long_out}" "\n   3  B${pad}meter ")
run(long_json STATUS 0 ARGS long.csv --format json)
string(JSON whole_label GET "${long_json_out}" readings 0 emitter)
run(long_csv STATUS 0 ARGS long.csv --format csv)
if(NOT whole_label STREQUAL long_label OR NOT long_csv_out MATCHES "\n${long_label},")
    message(SEND_ERROR "long: the label is not kept whole in JSON and CSV")
endif()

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

# The emitters to look at, named as the window's summary names them: the same from the
# CSV file streamed through (--summary keeps only a few of its readings) and from the
# document, whose own notes follow its title.
set(zone36_look
    "\nEmitters to look at \\(% of rated\\): L4-E04 no water · L3-E06 47 % · L2-E05 66 %\n")
run(zone36_summary STATUS 0 ARGS "${DATA}/zone36.csv" --rated 1 --summary)
run(zone36_text STATUS 0 ARGS "${DATA}/zone36.rivulox-survey")
foreach(out zone36_out zone36_summary_out zone36_text_out)
    expect_match(${out} "${${out}}" "${zone36_look}")
endforeach()
expect_match(zone36_text "${zone36_text_out}"
    "^Survey: Zone 36, North block, 2026-06-30\n\n4 laterals of 9, 1/4 cup, rated 1 gal/hr\n\n")
string(JSON look_count GET "${zone36_json_out}" to_look_at low_count)
string(JSON look_second GET "${zone36_json_out}" to_look_at low 1 emitter)
if(NOT look_count EQUAL 3 OR NOT look_second STREQUAL "L3-E06")
    message(SEND_ERROR "zone36_json: to_look_at low_count ${look_count}, second ${look_second}")
endif()
# More than 12 of each kind, from a pipe: the first 12 measured of the same percent, then
# how many more.
set(many_csv "emitter,L_hr\n")
foreach(i RANGE 1 14)
    string(APPEND many_csv "A${i},1\nB${i},3\n")
endforeach()
run(many STATUS 0 ARGS - --summary INPUT "${many_csv}")
expect_match(many "${many_out}"
    "\nEmitters to look at \\(% of the mean\\): A1 50 % · A2 50 % · [^\n]*A12 50 % · and 2 more; high: B1 150 % · [^\n]*B12 150 % · and 2 more\n")

# A catch survey's cup that did not fill keeps its mark in the text as in CSV and JSON:
# a 5 mL dribble in the 120 s catch time, 0.15 L/hr.
run(catch_dribble STATUS 0 ARGS - --seconds 120
    INPUT "emitter,volume_ml,filled\nA1,5,no\nA2,10,\n")
expect_match(catch_dribble "${catch_dribble_out}"
    "\n   2  A1 +did not fill: 5\\.0 mL +120\\.00 +0\\.04 +0\\.15 ")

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
expect_match(kept "${kept}" "\nB,1/4 cup,,,,,,,forgot the time,,,,,,,,,,,,\"no seconds: ")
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
# What a file holds makes it a document or CSV, never its name; a document is UTF-8.
file(COPY_FILE "${DATA}/zone18.csv" "${WORK}/zone18.json")
run(csv_named_json STATUS 0 ARGS zone18.json --format json)
string(JSON named_summary ERROR_VARIABLE named_error GET "${csv_named_json_out}" summary)
if(NOT named_summary STREQUAL stdin_summary)
    message(SEND_ERROR "CSV named .json gives other figures:\n${named_summary}")
endif()
string(ASCII 233 latin1_e)
run(not_utf8 STATUS 1 ARGS - INPUT
    "{\"format\": \"rivulox-survey\", \"version\": 1, \"details\": {\"name\": \"Zone ${latin1_e}\"}}")
expect_match(not_utf8 "${not_utf8_err}" "It is not UTF-8 text, which a survey document always is")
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
# A reading of a document that cannot be used is named by its field as in CSV.
file(WRITE "${WORK}/metered.rivulox-survey" "{\"format\": \"rivulox-survey\", \"version\": 1, \"readings\": [{\"seconds\": 20}, {\"flow\": {\"value\": -1, \"unit\": \"L/hr\"}}]}")
run(metered STATUS 4 ARGS metered.rivulox-survey --summary)
expect_match(metered "${metered_err}" "line 2, L_hr: a flow must be 0 or more")
run(bad_format STATUS 2 ARGS "${DATA}/zone18.csv" --format xml)
run(summary_csv STATUS 2 ARGS "${DATA}/zone18.csv" --summary --format csv)
run(bad_container STATUS 2 ARGS "${DATA}/zone18.csv" --container "2 cups")
expect_match(bad_container "${bad_container_err}" "\"2 cups\" is not a container")
# The survey quotes a number it cannot read as it was typed; run-time escapes its quotes.
run(bad_volume STATUS 2 ARGS "${DATA}/zone18.csv" --volume-ml "a\"b")
expect_match(bad_volume "${bad_volume_err}"
    "^rivulox-calc survey: --volume-ml: \"a\"b\" is not a number, for example 250\n$")
run(bad_output STATUS 2 ARGS "${DATA}/zone18.csv" --output zone.txt)
run(crossed STATUS 2 ARGS "${DATA}/zone18.csv" --low 120 --high 80)
run(help STATUS 0 ARGS --help)
expect_match(help "${help_out}" "Exit status: 0 every row used, 4 some readings not usable")

# --output over the file being read keeps every row, an unusable one with what was typed.
# A row too long to be a reading would be lost: then it is refused whatever name the file
# goes by (itself, a link, a second hard name), and the file is untouched.
file(WRITE "${WORK}/kept.csv" "emitter,seconds\nA,20\nB,1m20\nC,22\n")
run(over_kept STATUS 4 ARGS kept.csv --container "1 cup" --output kept.csv)
run(kept_again STATUS 4 ARGS kept.csv --format json)
string(JSON kept_count LENGTH "${kept_again_out}" readings)
string(JSON kept_typed GET "${kept_again_out}" readings 1 entered_text seconds)
if(NOT kept_count EQUAL 3 OR NOT kept_typed STREQUAL "1m20")
    message(SEND_ERROR "saving over its own input: ${kept_count} readings, B typed [${kept_typed}]")
endif()
# A first line naming a column the program does not know says so: here a hidden NUL.
run(nul_header STATUS 0 ARGS "${DATA}/nul_header.csv" --container "1 cup" --summary)
expect_match(nul_header "${nul_header_err}"
    "note: the first line names \"emit\\\\x00ter\", which is no column of readings; its cells")

# Columns that are not the survey's own stay in their place, with their values and a row's
# fields past the header's, and a second save changes nothing. A document cannot keep
# them, and says which it left out.
file(WRITE "${WORK}/more.csv"
    "emitter,valve,seconds,block,notes\nA,25,20,R1,\"=cmd\"\nB,24,21,R2,ok,past\n")
run(over_more STATUS 0 ARGS more.csv --container "1 cup" --summary --output more.csv)
file(READ "${WORK}/more.csv" more)
expect_match(over_more "${more}"
    "^emitter,valve,container,volume_ml,seconds,block,notes,gal_hr,.*,problem,survey_name,survey_place,survey_date,\n")
expect_match(over_more "${more}" "\nA,25,1 cup,,20,R1,'=cmd,,.*,,\nB,24,1 cup,,21,R2,ok,.*,past\n$")
run(over_more_again STATUS 0 ARGS more.csv --summary --output more.csv)
file(READ "${WORK}/more.csv" more_again)
if(NOT more_again STREQUAL more)
    message(SEND_ERROR "saving a second time changed the other columns:\n${more}\n${more_again}")
endif()
run(more_document STATUS 0 ARGS more.csv --summary --output more.rivulox-survey)
expect_match(more_document "${more_document_err}"
    "\"valve\", \"block\", \"notes\" and 1 unnamed column of \"more.csv\" are not in")

string(REPEAT "x" 1100000 too_long)
set(with_bad "emitter,seconds\nA,20\n${too_long},21\nC,22\n")
file(WRITE "${WORK}/own.csv" "${with_bad}")
file(CREATE_LINK own.csv "${WORK}/own-link.csv" SYMBOLIC)
file(CREATE_LINK "${WORK}/own.csv" "${WORK}/own-hard.csv")
foreach(name own.csv own-link.csv own-hard.csv)
    run(over_own STATUS 1 ARGS own.csv --container "1 cup" --summary --output ${name})
    expect_match(over_own "${over_own_err}"
        "is the file being read, and 1 row of it cannot be read as readings \\(line 3: .*nothing was saved")
    file(READ "${WORK}/own.csv" after)
    if(NOT after STREQUAL with_bad)
        message(SEND_ERROR "--output ${name} changed the file it read")
    endif()
endforeach()
# With every row usable it is saved over, every row kept, and a link stays a link that
# leads to the new file.
file(WRITE "${WORK}/good.csv" "emitter,seconds\nA,20\nB,21\n")
file(CREATE_LINK good.csv "${WORK}/good-link.csv" SYMBOLIC)
run(over_good STATUS 0 ARGS good.csv --container "1 cup" --output good-link.csv)
file(READ_SYMLINK "${WORK}/good-link.csv" target)
file(STRINGS "${WORK}/good.csv" good_lines)
list(LENGTH good_lines good_count)
if(NOT target STREQUAL "good.csv" OR NOT good_count EQUAL 3)
    message(SEND_ERROR "saving through a link: link to [${target}], ${good_count} lines")
endif()
# A file saved over keeps who may read it: its mode 0640, and its group where the user
# may give it that group (root may give any; anyone else keeps the group it had).
find_program(STAT stat)
find_program(CHGRP chgrp)
if(STAT AND CHGRP)
    file(WRITE "${WORK}/private.csv" "emitter,seconds\nA,20\nB,21\n")
    file(CHMOD "${WORK}/private.csv" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
    execute_process(COMMAND "${CHGRP}" 4 "${WORK}/private.csv" ERROR_QUIET)
    execute_process(COMMAND "${STAT}" -c "%a %g" "${WORK}/private.csv"
        OUTPUT_VARIABLE private_before OUTPUT_STRIP_TRAILING_WHITESPACE)
    run(over_private STATUS 0 ARGS private.csv --container "1 cup" --output private.csv)
    execute_process(COMMAND "${STAT}" -c "%a %g" "${WORK}/private.csv"
        OUTPUT_VARIABLE private_after OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT private_before MATCHES "^640 " OR NOT private_after STREQUAL private_before)
        message(SEND_ERROR "saving over a private file: [${private_before}] became "
            "[${private_after}] (mode and group)")
    endif()
endif()

# --output through a link to a named pipe replaced the pipe with a regular file (and, for
# root, a link to /dev/null would replace /dev/null): refused, the pipe and link left.
find_program(MKFIFO mkfifo)
if(MKFIFO)
    execute_process(COMMAND "${MKFIFO}" "${WORK}/pipe.csv")
    file(CREATE_LINK pipe.csv "${WORK}/to-pipe.csv" SYMBOLIC)
    run(to_pipe STATUS 1 ARGS "${DATA}/zone18.csv" --summary --output to-pipe.csv)
    expect_match(to_pipe "${to_pipe_err}"
        "Cannot save \"to-pipe\.csv\" \(the file its link leads to, \"[^\"]*pipe\.csv\"\): it is a named pipe \(FIFO\), not a regular file, and a save would replace it\. Nothing was written\.")
    execute_process(COMMAND "${STAT}" -L -c "%F" "${WORK}/to-pipe.csv"
        OUTPUT_VARIABLE pipe_kind OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT pipe_kind STREQUAL "fifo" OR NOT IS_SYMLINK "${WORK}/to-pipe.csv")
        message(SEND_ERROR "--output through a link to a pipe left [${pipe_kind}]")
    endif()
endif()

# A save that fails for real (a file-size limit, its signal ignored, so the write
# returns EFBIG) says what failed and where, and leaves the old file byte for byte and
# no half-made file beside it.
find_program(SH sh)
if(SH)
    file(MAKE_DIRECTORY "${WORK}/full")
    file(WRITE "${WORK}/full/zone.rivulox-survey" "the old survey\n")
    execute_process(
        COMMAND "${SH}" -c "trap '' XFSZ; ulimit -f 1 && exec \"$@\"" sh
            "${CALC}" survey "${DATA}/zone18.csv" --container "1 cup" --summary
            --output full/zone.rivulox-survey
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    file(READ "${WORK}/full/zone.rivulox-survey" after)
    file(GLOB left "${WORK}/full/*")
    list(LENGTH left left_count)
    if(NOT status EQUAL 1 OR NOT after STREQUAL "the old survey\n" OR NOT left_count EQUAL 1)
        message(SEND_ERROR "failed save: status ${status}, file [${after}], ${left_count} files")
    endif()
    expect_match(full_disk "${err}"
        "Cannot save \"full/zone.rivulox-survey\": writing the new copy failed \\(File too large\\)\\. The file there is unchanged\\.")
endif()

# Input that is no file: a pipe named by a path and a FIFO are read once, as a stream,
# the bytes that tell a document from CSV included, and the report (which reads the
# rows twice) is the same as from the file. Nothing waits once the writer is done.
run(from_file STATUS 0 ARGS "${DATA}/zone18.csv" --format json)
execute_process(COMMAND cat "${DATA}/zone18.csv"
    COMMAND "${CALC}" survey /dev/stdin --format json
    RESULT_VARIABLE status OUTPUT_VARIABLE piped TIMEOUT 60)
if(NOT piped STREQUAL from_file_out)
    message(SEND_ERROR "a pipe gives another report (status ${status}):\n${piped}")
endif()
if(SH)
    foreach(file "${DATA}/zone18.csv" zone.rivulox-survey)
        file(REMOVE "${WORK}/fifo")
        execute_process(
            COMMAND "${SH}" -c "mkfifo fifo && { cat \"$1\" >fifo & } && exec \"$2\" survey fifo --format json"
                sh "${file}" "${CALC}"
            WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE fifo_out
            ERROR_VARIABLE fifo_err TIMEOUT 60)
        string(JSON fifo_count ERROR_VARIABLE fifo_error GET "${fifo_out}" summary count)
        if(NOT status EQUAL 0 OR NOT fifo_count EQUAL 18)
            message(SEND_ERROR "FIFO of ${file}: status ${status}, count ${fifo_count}\n${fifo_err}")
        endif()
    endforeach()
endif()

# Endless, huge and hostile input ends in a clear message, never a crash.
run(zero STATUS 1 ARGS /dev/zero)
expect_match(zero "${zero_err}" "The first line is longer than 1 MiB")
string(REPEAT "[" 70000 open)
string(REPEAT "]" 70000 close)
file(WRITE "${WORK}/deep.rivulox-survey"
    "{\"format\": \"rivulox-survey\", \"version\": 1, \"x\": ${open}${close}}")
run(deep STATUS 1 ARGS deep.rivulox-survey)
expect_match(deep "${deep_err}" "nested more than 64 levels deep at line 1, column 112")
if(SH)
    # Memory running out (a 64 MiB document under a smaller limit) is a message too.
    execute_process(COMMAND "${SH}" -c "ulimit -v 60000 && { printf '{'; cat /dev/zero; } | \"$@\"" sh
            "${CALC}" survey -
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT err MATCHES "Sanitizer") # which cannot start under a memory limit
        if(NOT status EQUAL 1)
            message(SEND_ERROR "out of memory: status ${status}\n${err}")
        endif()
        expect_match(out_of_memory "${err}" "^rivulox-calc: (there is not enough memory|Cannot open)")
    endif()
endif()

# A CSV file is saved as a document as its rows are read again, never held whole: under a
# memory cap that a survey held whole of the same rows passes many times over, 300,000
# rows are saved, and 1,300,000 (a document beyond 64 MiB) are refused with the old file
# kept and no new copy left.
if(SH)
    string(REPEAT "E,20\n" 300000 many_rows)
    file(WRITE "${WORK}/many.csv" "emitter,seconds\n${many_rows}")
    string(REPEAT "E,20\n" 1000000 many_rows)
    file(APPEND "${WORK}/too_many.csv" "emitter,seconds\n${many_rows}")
    string(REPEAT "E,20\n" 300000 many_rows)
    file(APPEND "${WORK}/too_many.csv" "${many_rows}")
    set(many_rows)
    file(WRITE "${WORK}/too_many.rivulox-survey" "the old survey\n")
    foreach(csv many too_many)
        execute_process(
            COMMAND "${SH}" -c "ulimit -v 60000 && exec \"$@\"" sh "${CALC}" survey ${csv}.csv
                --container "1 cup" --summary --output ${csv}.rivulox-survey
            WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE ${csv}_status ERROR_VARIABLE ${csv}_err
            OUTPUT_QUIET)
    endforeach()
    file(REMOVE "${WORK}/many.csv" "${WORK}/too_many.csv")
    if(NOT many_err MATCHES "Sanitizer") # which cannot start under a memory limit
        run(many_again STATUS 0 ARGS many.rivulox-survey --summary --format json)
        string(JSON many_count ERROR_VARIABLE many_error GET "${many_again_out}" summary count)
        if(NOT many_status EQUAL 0 OR NOT many_count EQUAL 300000)
            message(SEND_ERROR "300,000 rows saved under a memory cap: status ${many_status}, "
                "${many_count} read back\n${many_err}")
        endif()
        if(NOT too_many_status EQUAL 1)
            message(SEND_ERROR "a document beyond 64 MiB: status ${too_many_status}\n${too_many_err}")
        endif()
        expect_match(too_many "${too_many_err}"
            "^rivulox-calc: The survey is too large to save as a survey document: it would be larger than 64 MiB, which the programs refuse to open\\. Nothing was written\\.")
        file(READ "${WORK}/too_many.rivulox-survey" old)
        if(NOT old STREQUAL "the old survey\n")
            message(SEND_ERROR "a document beyond 64 MiB was written")
        endif()
        file(GLOB left "${WORK}/*.saving-*")
        if(left)
            message(SEND_ERROR "a refused document left its new copy: ${left}")
        endif()
    endif()
    file(REMOVE "${WORK}/many.rivulox-survey" "${WORK}/too_many.rivulox-survey")
endif()

# Text from the file cannot drive the terminal: the table shows ESC, BEL and the C1 range
# as escapes; CSV and JSON keep the text exact.
string(ASCII 27 esc)
string(ASCII 7 bel)
string(ASCII 194 155 csi) # U+009B, the C1 control sequence introducer
set(hostile "emitter,seconds\n\"${esc}[31mred${bel}${csi}\",20\n")
run(escaped STATUS 0 ARGS - --container "1 cup" INPUT "${hostile}")
expect_match(escaped "${escaped_out}" "\\\\x1B\\[31mred\\\\x07\\\\u009B  1 cup")
if(escaped_out MATCHES "${esc}|${bel}|${csi}")
    message(SEND_ERROR "the text report passes control characters to the terminal")
endif()
run(exact STATUS 0 ARGS - --container "1 cup" --format csv INPUT "${hostile}")
expect_match(exact "${exact_out}" "\n${esc}\\[31mred${bel}${csi},1 cup,")

# Laterals and positions from the labels: what matched and the first that did not on
# standard error, in every way the file is read; a bad pattern is a usage error.
set(labelled "emitter,seconds\nR1-T02-N,20\nR1-T06-N,21\nR2 T02,22\nR2-T010-S,23\n")
run(bad_pattern STATUS 2 ARGS - --label-pattern "R{row}-T{position}" INPUT "${labelled}")
expect_match(bad_pattern "${bad_pattern_err}"
    "^rivulox-calc survey: --label-pattern: The label pattern has \"{row}\", which is neither")
foreach(way IN ITEMS streamed held document)
    set(args - --label-pattern "R{lateral}-T{position}-*" --format json)
    if(way STREQUAL "held")
        list(APPEND args --output labelled.csv)
    elseif(way STREQUAL "document")
        list(APPEND args --output labelled.rivulox-survey)
    endif()
    run(pattern_${way} STATUS 0 ARGS ${args} INPUT "${labelled}")
    expect_match(pattern_${way} "${pattern_${way}_err}"
        "3 of 4 labels matched \"R{lateral}-T{position}-\\*\"; this one did not: \"R2 T02\"\\.\n")
    string(JSON lateral GET "${pattern_${way}_out}" readings 3 lateral)
    string(JSON position GET "${pattern_${way}_out}" readings 3 position)
    if(NOT lateral STREQUAL "2" OR NOT position EQUAL 10)
        message(SEND_ERROR "${way}: lateral ${lateral}, position ${position}")
    endif()
endforeach()
file(READ "${WORK}/labelled.csv" labelled_csv)
expect_match(labelled_csv "${labelled_csv}" "\nR1-T06-N,1/4 cup,,21,,,,,,,,1,6,")
file(READ "${WORK}/labelled.rivulox-survey" labelled_document)
expect_match(labelled_document "${labelled_document}"
    "\"label_pattern\": \"R{lateral}-T{position}-\\*\"")
expect_match(labelled_document "${labelled_document}" "\"lateral\": \"2\",\n +\"position\": 10")

# Why the zone is uneven: the laterals' table and the cause in text, the diagnosis in
# JSON, the same whether the file streams through or is held; none without laterals.
set(block "emitter,L_hr,lateral,position\n")
foreach(lateral IN ITEMS R1 R2)
    foreach(pair IN ITEMS 2:4 6:3.8 10:3.2 14:2.8)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 at)
        list(GET pair 1 flow)
        string(APPEND block "${lateral}-${at},${flow},${lateral},${at}\n")
    endforeach()
endforeach()
string(APPEND block "R3-2,3.6,R3,2\nR3-6,3.6,R3,6\nR3-10,3.6,R3,10\nR3-14,3.6,R3,14\nX,3.6,,\n")
run(block_text STATUS 0 ARGS - INPUT "${block}")
expect_match(block_text "${block_text_out}"
    "By lateral:\nLateral  Readings  L/hr  gal/hr  % of mean  DU_lq  Low  Head to tail\nR1 +4 +3\\.45 +0\\.91 +98\\.4 +81\\.2 +1 +-36\\.5 %\n")
expect_match(block_text "${block_text_out}"
    "\nCause: Looks like pressure or flushing \\(the end gets more than 10 % less than the head on 2 of 3 laterals with a trend\\): measure the pressure at the inlet and the end of laterals R1 and R2\\.\nUsually done: check the inlet pressure")
expect_match(block_text "${block_text_out}" "- 1 reading has no lateral and is left out")
foreach(way IN ITEMS streamed held)
    set(args - --format json --summary)
    if(way STREQUAL "held")
        set(args - --format json --output block.csv)
    endif()
    run(block_${way} STATUS 0 ARGS ${args} INPUT "${block}")
    string(JSON cause_${way} GET "${block_${way}_out}" diagnosis cause)
    string(JSON change_${way} GET "${block_${way}_out}" diagnosis laterals 1 head_to_tail_percent)
    string(JSON du_${way} TYPE "${block_${way}_out}" diagnosis du_pressure)
endforeach()
if(NOT cause_streamed STREQUAL "pressure" OR NOT change_streamed STREQUAL change_held
    OR NOT du_streamed STREQUAL "NULL" OR NOT change_held MATCHES "^-36\\.5")
    message(SEND_ERROR "diagnosis: ${cause_streamed}, ${change_streamed}, ${change_held}, ${du_streamed}")
endif()
run(no_laterals STATUS 0 ARGS "${DATA}/zone18.csv" --format json --summary)
string(JSON no_diagnosis ERROR_VARIABLE absent GET "${no_laterals_out}" diagnosis)
if(NOT absent)
    message(SEND_ERROR "a survey without laterals has a diagnosis: ${no_diagnosis}")
endif()

# Pressures at the inlet and the end of four laterals: the pressure part and the emitter
# part in text and JSON, the same streamed or held; the type or exponent from an option.
run(pressures_text STATUS 0 ARGS "${DATA}/block-pressures.csv" --emitter-type non-compensating
    --summary)
expect_match(pressures_text "${pressures_text_out}"
    "Head to tail\n(.*\n)+Pressure part: DU [0-9.]+ % from 9 pressure readings, exponent 0\\.50\nEmitter part: DU [0-9.]+ %, each flow corrected to the mean pressure\nEstimated DU: [0-9.]+ % \\(measured DU_lq [0-9.]+ %\\)\nPressure's share of the unevenness: [0-9.]+ %\n")
expect_match(pressures_text "${pressures_text_out}"
    "Cause: Mostly pressure \\(pressure part DU 84\\.5 %, emitter part DU 90\\.1 %; pressure's share of the unevenness 61\\.0 %\\)\\.\n")
# The estimate 84.53 + 90.13 - 100 falls 6.8 points below DU_lq, 81.43 %.
expect_match(pressures_text "${pressures_text_out}"
    "- The two parts estimate a DU of 74\\.7 %, 6\\.8 points below the DU_lq measured, 81\\.4 %")
foreach(way IN ITEMS streamed held)
    set(args "${DATA}/block-pressures.csv" --format json --summary --exponent 0.5)
    if(way STREQUAL "held")
        set(args "${DATA}/block-pressures.csv" --format json --exponent 0.5 --output held.csv)
    endif()
    run(pressures_${way} STATUS 0 ARGS ${args})
    foreach(member exponent pressure_count du_pressure du_emitters du_estimated
            pressure_share_percent cause)
        string(JSON ${member}_${way} GET "${pressures_${way}_out}" diagnosis ${member})
    endforeach()
    if(NOT du_pressure_${way} STREQUAL du_pressure_streamed
        OR NOT du_emitters_${way} STREQUAL du_emitters_streamed
        OR NOT pressure_count_${way} STREQUAL "9" OR NOT exponent_${way} STREQUAL "0.5")
        message(SEND_ERROR "pressures ${way}: ${pressures_${way}_out}")
    endif()
endforeach()
# Worked from the file: the pressure part is the DU of the square roots of the 9 pressures
# (the lowest 3: 10, 12 and 15 psi); the emitter part that of the flows corrected to their
# mean, 17.39 psi, each at its lateral's line (R3 at 2 between 20 psi at 0 and the 19.5
# read at its emitter at 6); a share of 61.0 %.
if(NOT du_pressure_streamed MATCHES "^84\\.5315975" OR NOT du_emitters_streamed MATCHES "^90\\.130082"
    OR NOT cause_streamed STREQUAL "pressure")
    message(SEND_ERROR "pressures: ${du_pressure_streamed} ${du_emitters_streamed} ${cause_streamed}")
endif()
# The file read back keeps its pressure readings.
run(pressures_back STATUS 0 ARGS held.csv --format json --summary --exponent 0.5)
string(JSON back_du GET "${pressures_back_out}" diagnosis du_emitters)
if(NOT back_du STREQUAL du_emitters_streamed)
    message(SEND_ERROR "pressures written back: ${back_du}, not ${du_emitters_streamed}")
endif()
run(pressures_untyped STATUS 0 ARGS "${DATA}/block-pressures.csv" --format json --summary)
string(JSON untyped_du TYPE "${pressures_untyped_out}" diagnosis du_pressure)
expect_match(pressures_untyped "${pressures_untyped_out}" "Give the emitters' type or their exponent")
if(NOT untyped_du STREQUAL "NULL")
    message(SEND_ERROR "pressures split without the emitters' type: ${untyped_du}")
endif()
run(pressures_compensating STATUS 0 ARGS "${DATA}/block-pressures.csv" --format json --summary
    --emitter-type compensating)
string(JSON compensating_du GET "${pressures_compensating_out}" diagnosis du_pressure)
if(NOT compensating_du EQUAL 100)
    message(SEND_ERROR "compensating emitters: DU_pressure ${compensating_du}")
endif()
run(exponent_too_large STATUS 2 ARGS "${DATA}/block-pressures.csv" --exponent 1.3)
expect_match(exponent_too_large "${exponent_too_large_err}" "--exponent must be from 0 to 1\\.2")
run(emitter_type_unknown STATUS 2 ARGS "${DATA}/block-pressures.csv" --emitter-type drip)
