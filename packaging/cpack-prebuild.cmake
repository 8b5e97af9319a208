# Runs on CPack's staging tree before the package is made: Debian wants manual pages and
# the changelog compressed with gzip -9n (no name, no time stamp), whoever installed them.
file(GLOB_RECURSE staged LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog*")
foreach(file ${staged})
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "gzip ${file} failed")
    endif()
  endif()
endforeach()
