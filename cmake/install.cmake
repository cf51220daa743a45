# The game finds its content at ../share/sponkler from the program, so an installed tree can be moved.
install(TARGETS sponkler DESTINATION bin)
if(TARGET sponkler-server)
    install(TARGETS sponkler-server DESTINATION bin)
endif()
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/sponkler DESTINATION share)

# The packages whose work is in the baked content: the typeface, the icons, the flags and the music's instruments.
set(carried fonts-dosis fonts-font-awesome iso-flags-svg fluid-soundfont-gm)
foreach(package ${carried})
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/sponkler/licences RENAME ${package}.txt)
endforeach()

# What a desktop looks for: the launcher, the icon theme's sizes, and the description that software centres show.
set(app_id com.brennik.Sponkler)
install(FILES cmake/desktop/${app_id}.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${PROJECT_BINARY_DIR}/share/sponkler/pictures/logos/Icon-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${app_id}.png)
endforeach()
# Software centres show a screenshot only from the web; the file beside it is the one to publish there.
set(SPONKLER_SCREENSHOT_URL "https://sponkler.brennik.example/screenshots/duel.jpg"
    CACHE STRING "Where the description's screenshot is published")
configure_file(cmake/desktop/${app_id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${app_id}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${app_id}.metainfo.xml DESTINATION share/metainfo)
install(FILES docs/screenshots/duel.jpg DESTINATION share/doc/sponkler/screenshots)
