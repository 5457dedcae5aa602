// The formula language of skins: constants and functions of one or two variables.
// Built into a C lexer and parser at build time; the token numbers are pinned by
// FormulaTokens.tokens, since the tree builders switch on them.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaTokens;
}

tokens {
    PARAM;
    NEGATE;
}

// Parser

expression
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

// Left-associative like every other operator: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2.
powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// Negation and NOT apply to a primary only, so --x and not not x do not parse.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

value
    : INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | STRING
    | functionCall
    | parameter
    ;

// A name used as a value; a bare IDENT node in the tree is always a call.
parameter
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT '(' (logicalExpression (',' logicalExpression)*)? ')' -> ^(IDENT logicalExpression*)
    ;

// Lexer. Keywords come before IDENT: when both match the same text, the keyword wins.

OR          : '||' | 'or' ;
AND         : '&&' | 'and' ;
EQUALS      : '==' | '=' ;
NOTEQUALS   : '!=' | '<>' ;
LTH         : '<' ;
LTEQ        : '<=' ;
GT          : '>' ;
GTEQ        : '>=' ;
PLUS        : '+' ;
MINUS       : '-' ;
MULT        : '*' ;
DIV         : '/' ;
MOD         : '%' ;
POW         : '^' ;
NOT         : '!' | 'not' ;

// No escape is decoded: the token keeps its source text.
STRING
    : '\'' (EscapeSequence | (' '..'&' | '('..'[' | ']'..'\uFFFF'))* '\''
    ;

INTEGER     : ('0'..'9')+ ;

// No exponent: 1e5 is the number 1 followed by the name e5.
FLOAT       : ('0'..'9')* '.' ('0'..'9')+ ;

DATETIME    : '#' (~'#')* '#' ;

BOOLEAN     : 'true' | 'false' ;

IDENT
    : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '_' | '$' | '.' | '0'..'9')*
    ;

fragment
EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape)
    ;

fragment
UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment
HexDigit
    : '0'..'9' | 'a'..'f' | 'A'..'F'
    ;

WS
    : (' ' | '\t' | '\n' | '\r' | '\u000C') { $channel = 99; }
    ;
