# Run by cpack once the files are staged and stripped: takes the compilers' .comment section out
# of the program, as Debian's dh_strip does.
set(program
    ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TESSELLON_PROGRAM})
execute_process(COMMAND ${CPACK_TESSELLON_OBJCOPY} --remove-section=.comment ${program}
                COMMAND_ERROR_IS_FATAL ANY)
