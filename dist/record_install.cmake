# `make install` records what it put in place, so that `make uninstall` with the same PREFIX and
# DESTDIR removes exactly that, even after the build folder is gone. Included twice:
#   KAVO_RECORD_STEP "before": notes which of the destination folders do not exist yet;
#   KAVO_RECORD_STEP "after": writes to KAVO_RECORD, relative to the prefix, every file installed
#   (the record itself included) and then, deepest first with a trailing '/', the folders the
#   install created. A record left by an earlier install into the same place is merged in, so
#   that files and folders only it made are still removed.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(staged "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

if(KAVO_RECORD_STEP STREQUAL "before")
    set(KAVO_CREATED_FOLDERS)
    foreach(folder IN LISTS KAVO_INSTALL_FOLDERS)
        if(NOT EXISTS "${staged}/${folder}")
            list(APPEND KAVO_CREATED_FOLDERS "${folder}/")
        endif()
    endforeach()
    return()
endif()

set(files "${KAVO_RECORD}")
# The list names the files without DESTDIR; should a CMake version put it in front, take it off.
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    string(FIND "${file}" "${staged}/" at)
    if(at EQUAL 0)
        file(RELATIVE_PATH relative "${staged}" "${file}")
    else()
        file(RELATIVE_PATH relative "${prefix}" "${file}")
    endif()
    list(APPEND files "${relative}")
endforeach()
set(folders ${KAVO_CREATED_FOLDERS})
set(record "${staged}/${KAVO_RECORD}")
if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    foreach(line IN LISTS earlier)
        if(line MATCHES "/$")
            list(APPEND folders "${line}")
        elseif(EXISTS "${staged}/${line}")
            list(APPEND files "${line}")
        endif()
    endforeach()
endif()
list(REMOVE_DUPLICATES files)
list(REMOVE_DUPLICATES folders)
# Deepest first, so that each folder is empty by the time its parent is tried.
list(SORT folders ORDER DESCENDING)
string(REPLACE ";" "\n" lines "${files};${folders}")
message(STATUS "Recording: ${record}")
file(WRITE "${record}" "${lines}\n")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/${KAVO_RECORD}")
