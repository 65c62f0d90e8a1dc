# The dependency arrows point towards the engine and the platform, never back. This check reads
# every #include of the program's folders and every library that their targets link, and fails
# on one that points against the arrows: a folder may use only itself and the folders its
# arrows lead to, directly or through others; the engine uses nothing, not even Qt.
#
#   cmake -DROOT=<source tree> [-DLINKS=<from>><to>,...] -P IncludeArrows.cmake
#
# LINKS holds what the configured targets link, one "from>to" pair of folders per link between
# two of the program's libraries, the pairs parted by commas (tests/layout/CMakeLists.txt reads
# them from the targets).
#
# Tried on a copy of the program's folders with faults put in (the copy thrown away):
#   S=$(mktemp -d); cp -r engine platform spectrumfile statistics localization analyzer reference \
#     bench spectrumtool $S/
#   echo '#include "analyzer/PlotScale.h"' >> $S/engine/Random.h
#   sed -i '1a #include <QString>' $S/engine/Random.cpp
#   sed -i '1a #include "../bench/Main.h"' $S/reference/About.cpp
#   sed -i '1a #include "localization/Language.h"' $S/spectrumfile/N42Writer.cpp
#   cmake -DROOT=$S -DLINKS='platform>bench,spectrumtool>engine' -P tests/layout/IncludeArrows.cmake
# fails naming all four includes and the link platform>bench, and passes on the copy untouched;
# in the tree, the first include and velorin_localization added to what velorin_platform links
# made `ctest -R include_arrows` fail with both named.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "IncludeArrows.cmake needs -DROOT=<source tree>")
endif()

# Each folder's arrows: the folders whose libraries its own targets link. The table is the rule;
# the links and the includes of the tree are checked against it.
set(arrows_engine "")
set(arrows_platform "")
set(arrows_spectrumfile platform)
set(arrows_localization platform)
set(arrows_statistics engine)
set(arrows_analyzer engine statistics platform spectrumfile localization)
set(arrows_reference platform localization)
set(arrows_bench analyzer reference localization platform engine)
set(arrows_spectrumtool engine statistics spectrumfile)
set(folders engine platform spectrumfile statistics localization analyzer reference bench spectrumtool)

# What a folder may include: itself and everything its arrows reach, followed to the end.
foreach(folder ${folders})
    set(reach ${folder})
    set(queue ${arrows_${folder}})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST reach)
            list(APPEND reach ${next})
            list(APPEND queue ${arrows_${next}})
        endif()
    endwhile()
    set(reach_${folder} ${reach})
endforeach()

set(faults "")

# The links first: a library linked against the arrows makes any include of it build.
string(REPLACE "," ";" links "${LINKS}")
foreach(link ${links})
    string(REPLACE ">" ";" pair "${link}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(NOT from IN_LIST folders OR NOT to IN_LIST folders)
        continue()
    endif()
    if(NOT to STREQUAL from AND NOT to IN_LIST arrows_${from})
        set(allowed ${from} ${arrows_${from}})
        string(REPLACE ";" " " allowed "${allowed}")
        list(APPEND faults "${from}/CMakeLists.txt: a target links the library of ${to}, but ${from} may link only ${allowed}")
    endif()
endforeach()

# Then every include of every source file. An include names a folder of the tree by its first
# part ("engine/Data.h"), or by a path relative to the including file ("../bench/Main.h").
foreach(folder ${folders})
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    list(SORT sources)
    foreach(source ${sources})
        # One list item per line, for the line numbers: the characters that CMake's lists treat
        # specially (; [ ] \) never stand in an include's path and become blanks.
        file(READ ${ROOT}/${source} text)
        string(REGEX REPLACE "[][;\\]" " " text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                continue()
            endif()
            set(quote "${CMAKE_MATCH_1}")
            set(included "${CMAKE_MATCH_2}")
            set(target "")
            set(in_tree FALSE)
            get_filename_component(source_dir ${ROOT}/${source} DIRECTORY)
            if(quote STREQUAL "\"" AND EXISTS ${source_dir}/${included})
                set(in_tree TRUE)
                get_filename_component(resolved ${source_dir}/${included} ABSOLUTE)
                file(RELATIVE_PATH relative ${ROOT} ${resolved})
                string(REGEX MATCH "^[^/]+" target "${relative}")
                if(NOT relative MATCHES "/")
                    set(target "") # a file at the top of the tree belongs to no folder
                endif()
            elseif(included MATCHES "^([^/]+)/")
                set(target "${CMAKE_MATCH_1}")
            endif()
            if(target IN_LIST folders AND NOT target IN_LIST reach_${folder})
                string(REPLACE ";" " " allowed "${reach_${folder}}")
                list(APPEND faults "${source}:${number}: includes ${included}, but ${folder} may use only ${allowed}")
            elseif(folder STREQUAL "engine" AND NOT in_tree AND included MATCHES "^Q")
                list(APPEND faults "${source}:${number}: includes ${included}, but the engine is Qt-free")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(LENGTH faults count)
    string(REPLACE ";" "\n  " listed "${faults}")
    message(FATAL_ERROR "${count} includes or links against the dependency arrows:\n  ${listed}")
endif()
string(REPLACE ";" ", " checked "${folders}")
message(STATUS "Every include and link of ${checked} follows the dependency arrows")
