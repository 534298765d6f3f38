# Help files beside the program, in the build tree and when installed, and the desktop
# integration: a launcher on the PATH, a desktop entry, the MUSE file type and the icon.
#
# The program finds its help files in its own folder, so it is installed with them into
# <prefix>/lib/quillnote/ and <prefix>/bin/quillnote is a symbolic link to it (the program
# folder is taken from the resolved executable, not from the link).

find_program(QUILL_ICONV iconv REQUIRED)
find_program(QUILL_UPDATE_MIME_DATABASE update-mime-database)
find_program(QUILL_UPDATE_DESKTOP_DATABASE update-desktop-database)
foreach(tool QUILL_UPDATE_MIME_DATABASE QUILL_UPDATE_DESKTOP_DATABASE)
    if(NOT ${tool})
        message(WARNING "${tool} not found: \"make install\" will not make Quillnote the program "
                        "for *.mus files (scripts/install-deps installs shared-mime-info and desktop-file-utils)")
    endif()
endforeach()

set(QUILL_HELP_SOURCE ${CMAKE_SOURCE_DIR}/help)
set(QUILL_PROGRAM_FOLDER ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(QUILL_HELP_FILES
    ${QUILL_PROGRAM_FOLDER}/quillhelp.html
    ${QUILL_PROGRAM_FOLDER}/taghelp.html
    ${QUILL_PROGRAM_FOLDER}/Readme.txt)

foreach(page quillhelp.html taghelp.html)
    add_custom_command(OUTPUT ${QUILL_PROGRAM_FOLDER}/${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILL_PROGRAM_FOLDER}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILL_HELP_SOURCE}/${page} ${QUILL_PROGRAM_FOLDER}/${page}
        DEPENDS ${QUILL_HELP_SOURCE}/${page}
        COMMENT "Copying ${page} beside the program")
endforeach()

# The Readme is kept as UTF-8 in the repository so that it diffs and edits like any text.
add_custom_command(OUTPUT ${QUILL_PROGRAM_FOLDER}/Readme.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILL_PROGRAM_FOLDER}
    COMMAND ${CMAKE_COMMAND} -DICONV=${QUILL_ICONV} -DINPUT=${QUILL_HELP_SOURCE}/Readme.utf8.txt
            -DOUTPUT=${QUILL_PROGRAM_FOLDER}/Readme.txt -P ${CMAKE_SOURCE_DIR}/cmake/Cp932Text.cmake
    DEPENDS ${QUILL_HELP_SOURCE}/Readme.utf8.txt ${CMAKE_SOURCE_DIR}/cmake/Cp932Text.cmake
    COMMENT "Writing Readme.txt in CP932 beside the program")

add_custom_target(quill_help_files ALL DEPENDS ${QUILL_HELP_FILES})
add_dependencies(quillnote quill_help_files)

if(TARGET tst_install)
    add_dependencies(tst_install quillnote quill_help_files)
    target_compile_definitions(tst_install PRIVATE
        QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUILL_BUILD_DIR="${CMAKE_BINARY_DIR}"
        QUILL_CMAKE="${CMAKE_COMMAND}")
endif()

set(QUILL_INSTALL_PROGRAM_FOLDER lib/quillnote)
install(TARGETS quillnote RUNTIME DESTINATION ${QUILL_INSTALL_PROGRAM_FOLDER})
install(FILES ${QUILL_HELP_FILES} DESTINATION ${QUILL_INSTALL_PROGRAM_FOLDER})
install(CODE "
    set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/quillnote\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    message(STATUS \"Installing: \${launcher} -> ../${QUILL_INSTALL_PROGRAM_FOLDER}/quillnote\")
    file(CREATE_LINK ../${QUILL_INSTALL_PROGRAM_FOLDER}/quillnote \"\${launcher}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${launcher}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/data/quillnote.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/quillnote-mime.xml DESTINATION share/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quillnote.svg DESTINATION share/icons/hicolor/scalable/apps)

# Refreshes a desktop cache after a direct install; without the MIME cache a file manager
# does not know *.mus files yet. A staged install (DESTDIR) leaves that to its package.
function(quill_update_cache_after_install program folder)
    if(program)
        install(CODE "
            if(NOT DEFINED ENV{DESTDIR})
                execute_process(COMMAND \"${program}\" \"\${CMAKE_INSTALL_PREFIX}/share/${folder}\")
            endif()
        ")
    endif()
endfunction()
quill_update_cache_after_install("${QUILL_UPDATE_MIME_DATABASE}" mime)
quill_update_cache_after_install("${QUILL_UPDATE_DESKTOP_DATABASE}" applications)
