# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs rivulox-calc run-time as a grower or a script would and checks its text, JSON and
# exit statuses, from typed values and from survey files. Called by CTest with
# -DCALC=<rivulox-calc> -DDATA=<folder of survey CSV files> -DWORK=<scratch folder>
# -DLOCALEDIR=<the build's catalogues>.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(name STATUS s [ARGS ...] [LOCALE l] [LANGUAGE list]): sets ${name}_out and
# ${name}_err.
function(run name)
    cmake_parse_arguments(ARG "" "STATUS;LOCALE;LANGUAGE" "ARGS" ${ARGN})
    if(NOT DEFINED ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${ARG_LOCALE}
            LANGUAGE=${ARG_LANGUAGE} RIVULOX_LOCALEDIR=${LOCALEDIR} "${CALC}" run-time
            ${ARG_ARGS}
        WORKING_DIRECTORY "${WORK}"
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

# expect_json(name json expected key...): a member's value, "null", or a number compared
# to 9 significant digits.
function(expect_json name json expected)
    string(JSON type TYPE "${json}" ${ARGN})
    if(expected STREQUAL "null" OR type STREQUAL "NULL")
        if(NOT type STREQUAL "NULL" OR NOT expected STREQUAL "null")
            message(SEND_ERROR "${name}: ${ARGN} is a ${type}, expected ${expected}")
        endif()
        return()
    endif()
    string(JSON value GET "${json}" ${ARGN})
    execute_process(COMMAND printf "%.9g;%.9g" "${value}" "${expected}" OUTPUT_VARIABLE pair)
    list(GET pair 0 got)
    list(GET pair 1 want)
    if(NOT got STREQUAL want)
        message(SEND_ERROR "${name}: ${ARGN} is ${value}, expected ${expected}")
    endif()
endfunction()

# The README's example: hops at 0.9 m x 3.7 m, two emitters of 1.6 L/hr a plant.
set(hops --flow 1.6 --flow-unit L/hr --plant-spacing 0.9m --emitter-spacing 45cm
    --row-spacing 3.7m --et 3.4mm --kc 1.05)
run(text STATUS 0 ARGS ${hops})
expect_match(text "${text_out}" "^Run 3 h 43 min each day: 2 emitters × 1\\.60 L/hr give each plant 3\\.20 L/hr; it needs 11\\.9 L a day \\(11\\.9 L gross at DU 100 %\\)\\.\n")
expect_match(text "${text_out}" "\nApplication rate: 0\\.96 mm/hr \\(0\\.038 in/hr\\) over 3\\.33 m² a plant\\.\n")
expect_match(text "${text_out}" "\nHours a week: 26\\.0\\.\n")
expect_match(text "${text_out}" "assumes perfectly even emitters \\(DU 100 %\\)")

# The same in US units, every 2 days in cycles, and with a comma locale.
run(us STATUS 0 ARGS --flow 0.42 --flow-unit gal/hr --emitters-per-plant 2 --canopy-diameter 4ft
    --et 0.25in --kc 0.8 --du 85 --leaching 10 --days 2 --max-cycle 90)
expect_match(us "${us_out}" "^Run 4 h 53 min every 2 days: 2 emitters × 0\\.42 gal/hr give each plant 0\\.84 gal/hr; it needs 1\\.57 gal a day \\(2\\.05 gal gross at DU 85 % with 10 % for leaching\\)\\.\nEach irrigation gives each plant 4\\.10 gal\\.\nIn 4 cycles of 1 h 13 min \\(at most 1 h 30 min each\\)\\.\n")
expect_match(us "${us_out}" "Application rate: 0\\.107 in/hr \\(2\\.72 mm/hr\\) over 12\\.6 ft² a plant\\.\nHours a week: 17\\.1\\.\n")
run(comma STATUS 0 ARGS ${hops} --du 85,5 LOCALE de_DE.UTF-8)
expect_match(comma "${comma_out}" "^Run 4 h 21 min each day: 2 emitters × 1,60 L/hr")
expect_match(comma "${comma_out}" "at DU 85,5 %")

# In Spanish the lines, the notes and the problems come from the catalogue, the figures
# with the locale's comma; under the C locale they stay English whatever LANGUAGE asks
# for. (A ";" in the lines is matched by "." here: a case is a list.)
set(every_other_day --flow 0.42 --flow-unit gal/hr --emitters-per-plant 2 --canopy-diameter 4ft
    --et 0.25in --leaching 10 --days 2 --max-cycle 90)
foreach(case
        "es_ES.UTF-8;es;^Riegue 4 h 9 min cada 2 días: 2 emisores × 0,42 gal/hr dan a cada planta 0,84 gal/hr. necesita 1,57 gal al día \\(1,74 gal brutos con UD 100 % y fracción de lavado 10 %\\)\\.\nCada riego da a cada planta 3,48 gal\\.\nEn 3 ciclos de 1 h 23 min \\(como máximo 1 h 30 min cada uno\\)\\.\n.*\nNotas:\n- No se indica la UD, así que el tiempo de riego supone;--kc: debe ser mayor que 0 y como máximo 2, por ejemplo 0,8\n"
        "C;es;^Run 4 h 9 min every 2 days: 2 emitters × 0\\.42 gal/hr give each plant 0\\.84 gal/hr. it needs .*\nIn 3 cycles of .*\nNotes:\n- No DU is given;--kc: must be more than 0 and at most 2, for example 0\\.8\n")
    list(GET case 0 locale)
    list(GET case 1 language)
    list(GET case 2 lines)
    list(GET case 3 problem)
    run(language STATUS 0 ARGS ${every_other_day} --kc 0.8 LOCALE ${locale} LANGUAGE ${language})
    expect_match("${locale} lines" "${language_out}" "${lines}")
    run(language_problem STATUS 2 ARGS ${every_other_day} --kc 3 LOCALE ${locale}
        LANGUAGE ${language})
    expect_match("${locale} problem" "${language_problem_err}" "${problem}")
endforeach()
# The JSON's notes stay English in any language, as a script reads them.
run(spanish_json STATUS 0 ARGS ${every_other_day} --kc 0.8 --format json LOCALE es_ES.UTF-8 LANGUAGE es)
string(JSON note GET "${spanish_json_out}" notes 0)
expect_match(spanish_json "${note}" "^No DU is given, so the run time assumes")
# A note of the survey's too, and the text's in Spanish.
file(WRITE "${WORK}/four.csv" "emitter,L_hr\nA,2\nB,2.2\nC,1.8\nD,2\n")
run(spanish_survey_json STATUS 0 ARGS --survey four.csv --emitters-per-plant 2 --need 5L
    --format json LOCALE es_ES.UTF-8 LANGUAGE es)
string(JSON note GET "${spanish_survey_json_out}" notes 0)
expect_match(spanish_survey_json "${note}" "^Survey: Only 4 readings: the figures are rough")
run(spanish_survey STATUS 0 ARGS --survey four.csv --emitters-per-plant 2 --need 5L
    LOCALE es_ES.UTF-8 LANGUAGE es)
expect_match(spanish_survey "${spanish_survey_out}" "\n- Evaluación: Solo 4 lecturas: las cifras son aproximadas")
# "1,000" or "1.000" could be a thousand or one: asked, never taken as one.
run(need_thousand STATUS 2 ARGS --flow 2 --flow-unit L/hr --emitters-per-plant 4 --need 1,000L)
expect_match(need_thousand "${need_thousand_err}"
    "--need: \"1,000\" could be 1000 or 1: write 1000 or 1, without a thousands separator\.")
run(flow_thousand STATUS 2 ARGS --flow 1.000 --flow-unit L/hr --emitters-per-plant 4 --need 8L
    LOCALE de_DE.UTF-8)
expect_match(flow_thousand "${flow_thousand_err}" "--flow: \"1\.000\" could be 1000 or 1")

# JSON: every member, full precision; a figure that cannot be given is null.
run(json STATUS 0 ARGS ${hops} --du 90 --days 3 --max-cycle 240 --format json)
expect_json(json "${json_out}" 1.6 inputs flow_L_hr)
expect_json(json "${json_out}" 2 inputs emitters_per_plant)
expect_json(json "${json_out}" 3.33 inputs area_m2)
expect_json(json "${json_out}" 3.4 inputs et_mm_day)
expect_json(json "${json_out}" 1.05 inputs kc)
expect_json(json "${json_out}" 100 inputs cover_percent)
expect_json(json "${json_out}" 90 inputs du_percent)
expect_json(json "${json_out}" 0 inputs leaching_percent)
expect_json(json "${json_out}" 3 inputs days)
expect_json(json "${json_out}" 240 inputs max_cycle_minutes)
expect_json(json "${json_out}" 11.8881 net_L_per_plant_day)
expect_json(json "${json_out}" 13.209 gross_L_per_plant_day)
expect_json(json "${json_out}" 3.14050378 net_gal_per_plant_day)
expect_json(json "${json_out}" 3.48944864 gross_gal_per_plant_day)
expect_json(json "${json_out}" 39.627 gross_L_per_plant_irrigation)
expect_json(json "${json_out}" 3.2 plant_flow_L_hr)
expect_json(json "${json_out}" 0.960960961 application_rate_mm_hr)
expect_json(json "${json_out}" 0.0378331087 application_rate_in_hr)
expect_json(json "${json_out}" 743.00625 run_minutes)
expect_json(json "${json_out}" 4 cycles)
expect_json(json "${json_out}" 185.7515625 cycle_minutes)
expect_json(json "${json_out}" 28.8946875 hours_per_week)
string(JSON notes_count LENGTH "${json_out}" notes)
if(NOT notes_count EQUAL 0)
    message(SEND_ERROR "json: notes where none are due: ${json_out}")
endif()
run(design STATUS 0 ARGS --flow 2 --flow-unit L/hr --emitters-per-plant 1 --area 0.5m2
    --format json)
expect_json(design "${design_out}" null run_minutes)
expect_json(design "${design_out}" null net_L_per_plant_day)
expect_json(design "${design_out}" null cycles)
expect_json(design "${design_out}" 4 application_rate_mm_hr)
string(JSON design_note GET "${design_out}" notes 0)
expect_match(design "${design_note}" "No water need is given")

# From a survey: its mean flow and DU_lq exactly as `survey` works them out.
run(survey_json STATUS 0 ARGS --survey "${DATA}/zone18.csv" --emitters-per-plant 1
    --need 20L --format json)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${CALC}" survey
    "${DATA}/zone18.csv" --summary --format json OUTPUT_VARIABLE zone)
string(JSON zone_mean GET "${zone}" summary mean_L_hr)
string(JSON zone_du GET "${zone}" summary du_lq)
string(JSON used_flow GET "${survey_json_out}" inputs flow_L_hr)
string(JSON used_du GET "${survey_json_out}" inputs du_percent)
if(NOT used_flow STREQUAL zone_mean OR NOT used_du STREQUAL zone_du)
    message(SEND_ERROR "--survey uses flow ${used_flow} and DU ${used_du}; the survey gives "
        "${zone_mean} and ${zone_du}")
endif()
run(survey_text STATUS 0 ARGS --survey "${DATA}/zone18.csv" --emitters-per-plant 1 --need 20L)
expect_match(survey_text "${survey_text_out}" "^Run 35 min each day: 1 emitter × 40\\.51 L/hr gives each plant 40\\.51 L/hr; it needs 20\\.0 L a day \\(23\\.4 L gross at DU 85\\.5 %\\)")

# A survey document with its watering values saved: flows 1, 2, 3 and 2 L/hr (mean 2,
# DU 50 %); two emitters a plant needing 6 L a day: 12 L gross over 4 L/hr, 3 h.
file(WRITE "${WORK}/zone.rivulox-survey" [=[{
  "format": "rivulox-survey", "version": 1,
  "readings": [
    {"emitter": "A", "flow": {"value": 1, "unit": "L/hr"}},
    {"emitter": "B", "flow": {"value": 2, "unit": "L/hr"}},
    {"emitter": "C", "flow": {"value": 3, "unit": "L/hr"}},
    {"emitter": "D", "flow": {"value": 2, "unit": "L/hr"}}],
  "watering": {"emitters_per_plant": 2, "need_per_day": {"value": 6, "unit": "L"},
               "max_cycle_minutes": 60}
}]=])
run(saved STATUS 0 ARGS --survey zone.rivulox-survey)
expect_match(saved "${saved_out}" "^Run 3 h each day: 2 emitters × 2\\.00 L/hr give each plant 4\\.00 L/hr; it needs 6\\.0 L a day \\(12\\.0 L gross at DU 50 %\\)\\.\nIn 3 cycles of 1 h \\(at most 1 h each\\)\\.\n")
expect_match(saved "${saved_out}" "Survey: Only 4 readings: the figures are rough")
# Options override the saved values: an ET replaces the saved need.
run(override STATUS 0 ARGS --survey zone.rivulox-survey --emitters-per-plant 4 --et 5mm
    --area 1m2 --du 100 --format json)
expect_json(override "${override_out}" 8 plant_flow_L_hr)
expect_json(override "${override_out}" 5 net_L_per_plant_day)
expect_json(override "${override_out}" 37.5 run_minutes)
expect_json(override "${override_out}" 1 cycles)

# The survey cannot be used: exit status 1 with the reason.
file(WRITE "${WORK}/clogged.csv" "emitter,L_hr\nA,0\nB,0\nC,0\nD,0\n")
run(clogged STATUS 1 ARGS --survey clogged.csv --emitters-per-plant 2 --need 5L)
expect_match(clogged "${clogged_err}" "the survey's mean flow: no water reaches the plant: check the emitters first")
run(missing STATUS 1 ARGS --survey no-such.csv --emitters-per-plant 2)
expect_match(missing "${missing_err}" "Cannot open \"no-such.csv\"")
file(WRITE "${WORK}/empty.csv" "emitter,L_hr\nA,\n")
run(nothing_usable STATUS 1 ARGS --survey empty.csv --emitters-per-plant 2)
expect_match(nothing_usable "${nothing_usable_err}" "no reading that can be used")
file(WRITE "${WORK}/damaged.rivulox-survey"
    "{\"format\": \"rivulox-survey\", \"version\": 1, \"readings\": [{\"flow\": {\"value\": 2, \"unit\": \"L/hr\"}}], \"watering\": {\"kc\": \"high\"}}")
run(damaged STATUS 1 ARGS --survey damaged.rivulox-survey --emitters-per-plant 2)
expect_match(damaged "${damaged_err}" "\"kc\" must be a number")
file(WRITE "${WORK}/bad-saved.rivulox-survey"
    "{\"format\": \"rivulox-survey\", \"version\": 1, \"readings\": [{\"flow\": {\"value\": 2, \"unit\": \"L/hr\"}}], \"watering\": {\"emitters_per_plant\": 2, \"days\": 0}}")
run(bad_saved STATUS 1 ARGS --survey bad-saved.rivulox-survey --du 90)
# Once "the survey's saved the days between irrigations".
expect_match(bad_saved "${bad_saved_err}" "^rivulox-calc run-time: the survey's saved days between irrigations: must be a whole number")
run(bad_saved_overridden STATUS 0 ARGS --survey bad-saved.rivulox-survey --days 1 --du 90)

# Fewer than 4 usable readings give no DU_lq: once DU 100 % in silence, now refused
# unless --du gives one.
file(WRITE "${WORK}/three.csv" "emitter,L_hr\nA,2\nB,2.2\nC,1.8\n")
run(three STATUS 1 ARGS --survey three.csv --emitters-per-plant 1 --need 8L)
expect_match(three "${three_err}" "^rivulox-calc: the survey has 3 usable readings, and its distribution uniformity needs at least 4: measure more emitters, or give the DU with --du")
if(three_out)
    message(SEND_ERROR "three: a run time without a DU: ${three_out}")
endif()
run(three_du STATUS 0 ARGS --survey three.csv --emitters-per-plant 1 --need 8L --du 85)
expect_match(three_du "${three_du_out}" "^Run 4 h 42 min each day: .* at DU 85 %")

# A run longer than the days between irrigations was an instruction, "Run 200 h each
# day", and "Run 9000000000000 h every 90 days" with every input at its limit: the answer
# says first that the emitters cannot give the water, with exit status 1.
set(slow --flow 0.01 --flow-unit L/hr --emitters-per-plant 4 --need 8L)
run(cannot STATUS 1 ARGS ${slow})
expect_match(cannot "${cannot_out}" "^These emitters cannot give 8\\.0 L a day: they would have to run 200 h a day\\.\n4 emitters × 0\\.01 L/hr give each plant 0\\.04 L/hr; it needs 8\\.0 L a day")
run(cannot_json STATUS 1 ARGS ${slow} --format json)
string(JSON fits GET "${cannot_json_out}" fits)
if(NOT fits STREQUAL "OFF")
    message(SEND_ERROR "cannot_json: fits is ${fits}, expected false")
endif()
expect_json(cannot_json "${cannot_json_out}" 12000 run_minutes)
run(cannot_limits STATUS 1 ARGS --flow 0.01 --flow-unit L/hr --emitters-per-plant 0.01
    --need 10000L --du 1 --leaching 90 --days 90 --max-cycle 60)
expect_match(cannot_limits "${cannot_limits_out}" "^These emitters cannot give 10000000\\.0 L a day: they would have to run more than 1000 h a day\\.\n")
foreach(name cannot cannot_limits)
    if("${${name}_out}" MATCHES "Run |cycles|Hours a week")
        message(SEND_ERROR "${name}: a run that does not fit given as one:\n${${name}_out}")
    endif()
endforeach()
run(fits_json STATUS 0 ARGS ${hops} --format json)
string(JSON fits GET "${fits_json_out}" fits)
if(NOT fits STREQUAL "ON")
    message(SEND_ERROR "fits_json: fits is ${fits}, expected true")
endif()
expect_json(design "${design_out}" null fits)

# Usage: each bad value names its option and says why.
foreach(case
        "--du;120;--du: cannot be above 100 %"
        "--du;0;--du: must be more than 0 %"
        "--leaching;100;--leaching: must be below 100 %"
        "--kc;high;--kc: \"high\" is not a number"
        "--kc;a\"b;--kc: \"a\\\\\"b\" is not a number, for example 0.8\n$"
        "--days;1.5;--days: must be a whole number"
        "--plant-spacing;45;--plant-spacing: \"45\" has no unit"
        "--et;5cm;--et: \"5cm\" is not a depth of water"
        "--need;-2L;--need: must be from 0 to 10000 L")
    list(GET case 0 option)
    list(GET case 1 value)
    list(GET case 2 says)
    run(bad STATUS 2 ARGS --flow 1.6 --flow-unit L/hr --emitters-per-plant 2 --area 1m2
        ${option} ${value})
    expect_match("${option} ${value}" "${bad_err}" "^rivulox-calc run-time: ${says}")
endforeach()
run(zero_flow STATUS 2 ARGS --flow 0 --flow-unit L/hr --emitters-per-plant 2)
expect_match(zero_flow "${zero_flow_err}" "--flow: no water reaches the plant: check the emitters first")
run(no_flow STATUS 2 ARGS --emitters-per-plant 2)
expect_match(no_flow "${no_flow_err}" "give the emitters' flow")
run(no_unit STATUS 2 ARGS --flow 1.6 --emitters-per-plant 2)
expect_match(no_unit "${no_unit_err}" "--flow needs its unit")
run(no_emitters STATUS 2 ARGS --flow 1.6 --flow-unit L/hr)
expect_match(no_emitters "${no_emitters_err}" "give the emitters per plant")
run(both_flows STATUS 2 ARGS --flow 1.6 --flow-unit L/hr --survey "${DATA}/zone18.csv"
    --emitters-per-plant 2)
run(two_areas STATUS 2 ARGS --flow 1.6 --flow-unit L/hr --emitters-per-plant 2 --area 1m2
    --canopy-diameter 1m)
expect_match(two_areas "${two_areas_err}" "--area: give the plant's area one way")
run(bad_format STATUS 2 ARGS ${hops} --format xml)
expect_match(bad_format "${bad_format_err}" "^rivulox-calc run-time: --format: xml not in")
# Once "--need: At Most 1 required but received 2", with no program named.
run(twice STATUS 2 ARGS ${hops} --need 1L --need 2L)
expect_match(twice "${twice_err}" "^rivulox-calc run-time: --need: .*\nRun rivulox-calc run-time --help for more information\\.\n$")
run(help STATUS 0 ARGS --help)
expect_match(help "${help_out}" "Exit status: 0 done, 1 the survey could not be used or the emitters cannot give the water in the time between irrigations, 2 usage")
