# Draws the gallery into the user manual: every example as a picture beside its rules, and one growth
# animation, each drawn by the build's own tendril-render, then the manual with the gallery's rows in
# place of its "<!-- gallery -->" line.
#
#   cmake -DRENDER=tendril-render -DREGSVR=regsvr -DSERVER=liborvimage.so -DMANUAL=doc/manual.html
#         -DEXAMPLES=examples -DOUT=share/tendril -DSTORE=folder -P make_manual.cmake
#
# The image server is registered into a store of its own (STORE), so that the drawing needs no
# registration of the user's or the build tree's.
set(ENV{XDG_DATA_HOME} ${STORE})
execute_process(COMMAND ${REGSVR} --user ${SERVER} RESULT_VARIABLE registered OUTPUT_QUIET)
if(NOT registered EQUAL 0)
  message(FATAL_ERROR "can't register ${SERVER} for drawing the manual's gallery")
endif()

set(THUMBNAIL 160)  # pixels, the longer side of a picture
file(MAKE_DIRECTORY ${OUT}/gallery)

function(render)
  execute_process(COMMAND ${RENDER} ${ARGN} RESULT_VARIABLE rendered ERROR_VARIABLE why)
  if(NOT rendered EQUAL 0)
    message(FATAL_ERROR "tendril-render ${ARGN}: ${why}")
  endif()
endfunction()

# The width and height of a PNG file, from its header.
function(png_size file width height)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${width} ${w} PARENT_SCOPE)
  set(${height} ${h} PARENT_SCOPE)
endfunction()

function(html_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The keys of a document's [Main], lower case, as variables key_<name> with blanks as underscores.
macro(read_document file)
  foreach(key axiom newf newx newy newb turn_mul turn_dev bend_mul bend_dev steps vrml)
    set(key_${key} "")
  endforeach()
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^=]+)=(.*)$")
      string(TOLOWER "${CMAKE_MATCH_1}" key)
      string(STRIP "${key}" key)
      string(REPLACE " " "_" key "${key}")
      string(STRIP "${CMAKE_MATCH_2}" value)
      set(key_${key} "${value}")
    endif()
  endforeach()
endmacro()

file(GLOB documents ${EXAMPLES}/*.tdl)
list(SORT documents)
set(rows "")
foreach(document IN LISTS documents)
  get_filename_component(name ${document} NAME_WE)
  set(picture ${OUT}/gallery/${name}.png)
  # A 3-D document's picture is its scene as the viewpoint sees it.
  render(--size ${THUMBNAIL} ${document} ${picture})
  png_size(${picture} width height)
  read_document(${document})
  set(rules "axiom <code>")
  html_escape("${key_axiom}" axiom)
  string(APPEND rules "${axiom}</code>")
  foreach(letter F X Y B)
    string(TOLOWER ${letter} lower)
    set(production "${key_new${lower}}")
    if(NOT production STREQUAL "" AND NOT production STREQUAL letter)
      html_escape("${production}" production)
      string(APPEND rules "<br>${letter} → <code>${production}</code>")
    endif()
  endforeach()
  string(APPEND rules "<br>turn π · ${key_turn_mul}/${key_turn_dev}")
  if(key_vrml STREQUAL "1")
    string(APPEND rules ", bend π · ${key_bend_mul}/${key_bend_dev}, a 3-D scene")
  endif()
  string(APPEND rules "<br>${key_steps} steps")
  string(APPEND rows "  <tr><td><img src=\"gallery/${name}.png\" width=\"${width}\" height=\"${height}\" "
                     "alt=\"The picture of ${name}.tdl\"></td>"
                     "<td><code>${name}.tdl</code><br>${rules}</td></tr>\n")
endforeach()

# The growth animation the manual shows.
render(--size 320 --frames 60 ${EXAMPLES}/dragon-curve.tdl ${OUT}/gallery/dragon-curve-growth.gif)

file(READ ${MANUAL} text)
string(FIND "${text}" "<!-- gallery -->" at)
if(at LESS 0)
  message(FATAL_ERROR "${MANUAL} has no <!-- gallery --> line")
endif()
string(REPLACE "<!-- gallery -->" "<table class=\"gallery\">\n${rows}</table>" text "${text}")
file(WRITE ${OUT}/manual.html "${text}")
