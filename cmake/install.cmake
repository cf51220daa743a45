# The game finds its content at ../share/sponkler from the program, so an installed tree can be moved.
install(TARGETS sponkler sponkler-server DESTINATION bin)
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/sponkler DESTINATION share)

# The packages whose work is in the baked content: the typeface, the icons, the flags and the music's instruments.
set(carried fonts-dosis fonts-font-awesome iso-flags-svg fluid-soundfont-gm)
foreach(package ${carried})
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/sponkler/licences RENAME ${package}.txt)
endforeach()
