# The formula grammar's lexer and parser, generated into the build tree by the antlr3 tool and
# compiled against libantlr3c. Included from math/, whose formula builders walk the trees.
# Generated code is not ours: it gets no warning flags and is never committed.
find_program(ORVEX_ANTLR3 antlr3 REQUIRED)
find_path(ORVEX_ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_library(ORVEX_ANTLR3C_LIBRARY antlr3c REQUIRED)

set(_formula_source_dir ${CMAKE_SOURCE_DIR}/SkinEngine)
set(_formula_output_dir ${CMAKE_BINARY_DIR}/generated/SkinEngine)
set(_formula_outputs
  ${_formula_output_dir}/FormulaLexer.c ${_formula_output_dir}/FormulaLexer.h
  ${_formula_output_dir}/FormulaParser.c ${_formula_output_dir}/FormulaParser.h)

add_custom_command(
  OUTPUT ${_formula_outputs}
  COMMAND ${CMAKE_COMMAND}
          -DANTLR3=${ORVEX_ANTLR3} -DGRAMMAR=${_formula_source_dir}/Formula.g
          -DLIB_DIR=${_formula_source_dir} -DOUTPUT_DIR=${_formula_output_dir}
          -P ${_formula_source_dir}/RunAntlr3.cmake
  DEPENDS ${_formula_source_dir}/Formula.g ${_formula_source_dir}/FormulaTokens.tokens
          ${_formula_source_dir}/RunAntlr3.cmake
  COMMENT "Generating the formula lexer and parser"
  VERBATIM)

# A static archive, not an OBJECT library: it holds no load-time registration, and as an archive
# it reaches every executable and bundle that links orvex_math without being listed again.
add_library(orvex_formula_grammar STATIC
  ${_formula_output_dir}/FormulaLexer.c ${_formula_output_dir}/FormulaParser.c)
target_compile_options(orvex_formula_grammar PRIVATE -w)
target_include_directories(orvex_formula_grammar SYSTEM PUBLIC
  ${_formula_output_dir} ${ORVEX_ANTLR3C_INCLUDE_DIR})
target_link_libraries(orvex_formula_grammar PUBLIC ${ORVEX_ANTLR3C_LIBRARY})
