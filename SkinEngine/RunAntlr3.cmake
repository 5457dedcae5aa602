# cmake -DANTLR3=<tool> -DGRAMMAR=<file.g> -DLIB_DIR=<token vocabularies> -DOUTPUT_DIR=<dir>
#       -P RunAntlr3.cmake
# Runs the antlr3 tool quietly: Debian's 3.5 tool prints template warnings for the C target on
# every run, so its output is shown only when it fails or reports an error.
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(
  COMMAND ${ANTLR3} -lib ${LIB_DIR} -o ${OUTPUT_DIR} ${GRAMMAR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)error\\(")
  message(FATAL_ERROR "antlr3 failed on ${GRAMMAR}:\n${output}")
endif()
