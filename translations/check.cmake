# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a catalogue is behind the code: brings a copy of translations/ up to date
# with the code as update_translations would, then fails on a text the code has and a
# catalogue has not translated (a new text comes in untranslated, a changed one fuzzy or
# unfinished), on a plural left without its forms, and on anything the tools warn about
# (a tr() lupdate cannot read, a text xgettext cannot take).
# Run by the translation_catalogues test with update.cmake's settings, -DMSGFMT,
# -DMSGATTRIB and -DWORK, the folder the copy is made in.

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB catalogues "${SOURCE}/translations/*.po" "${SOURCE}/translations/*.pot"
     "${SOURCE}/translations/*.ts")
file(COPY ${catalogues} DESTINATION "${WORK}")

execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${SOURCE}" "-DOUT=${WORK}" "-DLANGUAGES=${LANGUAGES}"
        "-DVERSION=${VERSION}" "-DXGETTEXT=${XGETTEXT}" "-DMSGMERGE=${MSGMERGE}"
        "-DMSGINIT=${MSGINIT}" "-DLUPDATE=${LUPDATE}"
        -P "${CMAKE_CURRENT_LIST_DIR}/update.cmake"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
# A string, not a list: the messages hold semicolons.
set(faults "")
if(NOT status EQUAL 0)
    string(APPEND faults "bringing the catalogues up to date failed (${status})\n")
endif()
string(STRIP "${said}" said)
if(NOT said STREQUAL "")
    string(APPEND faults "the catalogue tools warned:\n${said}\n")
endif()

# gettext's catalogues: every text translated, none fuzzy, each %1 and plural kept.
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
    set(po "${WORK}/${language}.po")
    execute_process(COMMAND "${MSGFMT}" --check --statistics -o /dev/null "${po}"
        RESULT_VARIABLE status ERROR_VARIABLE statistics)
    string(STRIP "${statistics}" statistics)
    if(NOT status EQUAL 0 OR statistics MATCHES "untranslated|fuzzy")
        execute_process(COMMAND "${MSGATTRIB}" --no-obsolete --no-location --untranslated "${po}"
            OUTPUT_VARIABLE untranslated)
        execute_process(COMMAND "${MSGATTRIB}" --no-obsolete --no-location --only-fuzzy "${po}"
            OUTPUT_VARIABLE fuzzy)
        string(APPEND faults "translations/${language}.po: ${statistics}\n${untranslated}${fuzzy}\n")
    endif()
endforeach()

# Qt Linguist's: no message unfinished (new, changed, or a plural without its forms).
file(GLOB ts_files "${WORK}/*.ts")
foreach(ts IN LISTS ts_files)
    file(READ "${ts}" rest)
    set(count 0)
    set(sources "")
    while(TRUE)
        string(FIND "${rest}" "type=\"unfinished\"" at)
        if(at EQUAL -1)
            break()
        endif()
        math(EXPR count "${count} + 1")
        if(count LESS_EQUAL 20)
            string(SUBSTRING "${rest}" 0 ${at} before)
            string(FIND "${before}" "<source>" from REVERSE)
            string(SUBSTRING "${before}" ${from} -1 source)
            string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${source}")
            string(APPEND sources "    ${source}\n")
        endif()
        math(EXPR at "${at} + 17")
        string(SUBSTRING "${rest}" ${at} -1 rest)
    endwhile()
    if(count GREATER 0)
        get_filename_component(name "${ts}" NAME)
        string(APPEND faults "translations/${name}: ${count} unfinished messages, among them:\n${sources}\n")
    endif()
endforeach()

if(NOT faults STREQUAL "")
    message(NOTICE "${faults}")
    message(FATAL_ERROR "Run the update_translations target and translate the texts above "
        "(README, Translations).")
endif()
message(STATUS "Every text of the code is translated in every catalogue.")
