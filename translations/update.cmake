# SPDX-FileCopyrightText: 2026 The Rivulox developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the catalogues in this folder up to date with the code: rivulox.pot from the
# texts the libraries and the companion give to text::tr, trn, trc, RIVULOX_TR_NOOP and
# RIVULOX_TRC_NOOP;
# each <language>.po merged with it (made from it for a new language); and, given
# -DLUPDATE, each rivulox_<language>.ts from the windows' tr() and .ui files, and
# rivulox_en.ts with English's plural forms of them only.
# Run by the update_translations target with -DSOURCE, -DLANGUAGES (comma-separated),
# -DVERSION, -DXGETTEXT, -DMSGMERGE and -DMSGINIT; -DOUT names another folder to write
# them in (check.cmake's copy), translations/ in SOURCE by default.

if(NOT DEFINED OUT)
    set(OUT "${SOURCE}/translations")
endif()

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${status}): ${command}")
    endif()
endfunction()

set(folders flow files survey watering text cli)
set(patterns)
foreach(folder IN LISTS folders)
    list(APPEND patterns "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
endforeach()
file(GLOB sources RELATIVE "${SOURCE}" ${patterns})
list(SORT sources)

# No default keywords: only the texts given to our own functions. Each is a whole
# sentence whose figures are %1, %2 (Qt's style, so both catalogues read alike); a
# text is never taken for a C format because of a "% of" in it.
run("${XGETTEXT}" --language=C++ --qt --from-code=UTF-8 --keyword
    --keyword=tr --keyword=trn:1,2 --keyword=trc:1c,2 --keyword=RIVULOX_TR_NOOP --keyword=RIVULOX_TRC_NOOP:1c,2
    --flag=tr:1:qt-format --flag=trn:1:qt-format --flag=trn:2:qt-format
    --flag=trc:2:qt-format --flag=RIVULOX_TR_NOOP:1:qt-format --flag=RIVULOX_TRC_NOOP:2:qt-format
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file
    --package-name=Rivulox "--package-version=${VERSION}"
    "--copyright-holder=The Rivulox developers"
    --msgid-bugs-address=maintainers@rivulox.invalid
    "--output=${OUT}/rivulox.pot" ${sources})

string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
    set(po "${OUT}/${language}.po")
    if(EXISTS "${po}")
        run("${MSGMERGE}" --quiet --update --backup=none --add-location=file --sort-by-file
            "${po}" "${OUT}/rivulox.pot")
    else()
        run("${MSGINIT}" --no-translator "--locale=${language}"
            "--input=${OUT}/rivulox.pot" "--output-file=${po}")
        # msginit writes ASCII when it asks no translator; the translations are UTF-8.
        file(READ "${po}" content)
        string(REPLACE "charset=ASCII" "charset=UTF-8" content "${content}")
        file(WRITE "${po}" "${content}")
    endif()
    if(DEFINED LUPDATE)
        run("${LUPDATE}" -silent -locations relative -extensions cpp,h,ui -I . gui
            -target-language "${language}"
            -ts "${OUT}/rivulox_${language}.ts")
    endif()
endforeach()
# The windows' texts are English already; their plurals ("%n reading(s)") need English's
# two forms, filled by hand in each new message ("%n reading", "%n readings").
if(DEFINED LUPDATE)
    run("${LUPDATE}" -silent -locations relative -extensions cpp,h,ui -I . gui
        -pluralonly -target-language en -ts "${OUT}/rivulox_en.ts")
endif()
