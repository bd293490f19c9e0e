# Run by `cmake --install`: writes the launcher for the prefix being installed, so its Exec line
# names the installed game wherever the prefix is.
set(bindir "${QUORRIN_BINDIR}")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
set(game "${bindir}/quorrin")
# A desktop entry's Exec quotes an argument holding blanks or reserved characters, and
# backslash-escapes ", `, $ and \ inside the quotes.
set(QUORRIN_TRY_EXEC "${game}")
if(game MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" quoted "${game}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  set(QUORRIN_EXEC "\"${quoted}\"")
else()
  set(QUORRIN_EXEC "${game}")
endif()
# In a desktop file's string values a backslash is itself escaped once more.
string(REPLACE "\\" "\\\\" QUORRIN_EXEC "${QUORRIN_EXEC}")
string(REPLACE "\\" "\\\\" QUORRIN_TRY_EXEC "${QUORRIN_TRY_EXEC}")
set(QUORRIN_APP_ID "${QUORRIN_APP_ID}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUORRIN_DATADIR}/applications/${QUORRIN_APP_ID}.desktop")
message(STATUS "Installing: ${target}")
configure_file("${QUORRIN_DESKTOP_TEMPLATE}" "${target}" @ONLY)
