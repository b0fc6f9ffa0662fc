# Install rules and the two Debian packages: korvel-kds (the display and everything it loads) and
# korvel-kds-kiosk (the systemd unit that boots a kitchen PC straight into it under cage).
# scripts/package builds both; the simulator is a test tool and goes into neither.
include(GNUInstallDirs)

set(KDS_APP_ID br.com.korvel.kds)
set(KDS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KDS_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/korvel-kds)
set(KDS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc)
set(KDS_GEN_DIR ${CMAKE_BINARY_DIR}/packaging)

# --- Files the display loads at run time, staged in the build tree as they are installed --------
# build/share/korvel-kds mirrors /usr/share/korvel-kds, so build/korvel-kds finds them the same way.
set(KDS_STAGE_DIR ${CMAKE_BINARY_DIR}/share/korvel-kds)
set(KDS_DATA_FILES
    "${PROJECT_SOURCE_DIR}/assets/app_icon.png|images/app_icon.png"
    "${PROJECT_SOURCE_DIR}/assets/mp3/beep.mp3|sounds/beep.mp3"
    "${PROJECT_SOURCE_DIR}/assets/wav/chime.wav|sounds/chime.wav")
# Montserrat and its licence are fetched by scripts/setup into build/fonts.
set(KDS_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
foreach(font Montserrat-Regular.ttf Montserrat-Bold.ttf OFL.txt)
    if(EXISTS ${KDS_FONT_DIR}/${font})
        list(APPEND KDS_DATA_FILES "${KDS_FONT_DIR}/${font}|fonts/${font}")
    endif()
endforeach()
set(KDS_STAGED)
foreach(entry ${KDS_DATA_FILES})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(OUTPUT ${KDS_STAGE_DIR}/${to}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${KDS_STAGE_DIR}/${to}
        DEPENDS ${from} VERBATIM)
    list(APPEND KDS_STAGED ${KDS_STAGE_DIR}/${to})
    get_filename_component(subdir ${to} DIRECTORY)
    install(FILES ${from} DESTINATION ${KDS_DATA_SUBDIR}/${subdir} COMPONENT app)
endforeach()
add_custom_target(kds_data ALL DEPENDS ${KDS_STAGED})
add_dependencies(korvel-kds kds_data)

# --- Generated documents: version filled in, gzip without a time stamp ---------------------------
configure_file(${KDS_PACKAGING_DIR}/changelog ${KDS_GEN_DIR}/changelog @ONLY)
configure_file(${KDS_PACKAGING_DIR}/korvel-kds.1 ${KDS_GEN_DIR}/korvel-kds.1 @ONLY)
configure_file(${KDS_PACKAGING_DIR}/${KDS_APP_ID}.metainfo.xml ${KDS_GEN_DIR}/${KDS_APP_ID}.metainfo.xml @ONLY)
# The copyright file carries the font's licence in full: OFL is not among Debian's common licences.
file(READ ${KDS_PACKAGING_DIR}/copyright KDS_COPYRIGHT)
if(EXISTS ${KDS_FONT_DIR}/OFL.txt)
    file(STRINGS ${KDS_FONT_DIR}/OFL.txt ofl_lines)
    string(APPEND KDS_COPYRIGHT "\nLicense: OFL-1.1\n")
    foreach(line IN LISTS ofl_lines)
        string(STRIP "${line}" stripped)
        if(stripped STREQUAL "")
            string(APPEND KDS_COPYRIGHT " .\n")
        else()
            string(APPEND KDS_COPYRIGHT " ${line}\n")
        endif()
    endforeach()
endif()
file(GENERATE OUTPUT ${KDS_GEN_DIR}/copyright CONTENT "${KDS_COPYRIGHT}")

set(KDS_GZIPPED)
foreach(doc changelog korvel-kds.1)
    add_custom_command(OUTPUT ${KDS_GEN_DIR}/${doc}.gz
        COMMAND gzip -9nc ${KDS_GEN_DIR}/${doc} > ${KDS_GEN_DIR}/${doc}.gz
        DEPENDS ${KDS_GEN_DIR}/${doc} VERBATIM)
    list(APPEND KDS_GZIPPED ${KDS_GEN_DIR}/${doc}.gz)
endforeach()
add_custom_target(kds_package_docs ALL DEPENDS ${KDS_GZIPPED})

# --- The display package -------------------------------------------------------------------------
install(TARGETS korvel-kds RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
install(FILES ${KDS_PACKAGING_DIR}/${KDS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
install(FILES ${KDS_GEN_DIR}/${KDS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT app)
install(FILES ${PROJECT_SOURCE_DIR}/assets/app_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
    RENAME ${KDS_APP_ID}.png COMPONENT app)
install(FILES ${KDS_GEN_DIR}/korvel-kds.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
foreach(component app kiosk)
    if(component STREQUAL app)
        set(package korvel-kds)
    else()
        set(package korvel-kds-kiosk)
    endif()
    install(FILES ${KDS_GEN_DIR}/copyright ${KDS_GEN_DIR}/changelog.gz
        DESTINATION ${KDS_DOC_DIR}/${package} COMPONENT ${component})
endforeach()

# --- The kiosk package: absolute paths, /etc and /lib stay where Debian keeps them -----------------
set(KDS_KIOSK_DIR ${KDS_PACKAGING_DIR}/kiosk)
install(FILES ${KDS_KIOSK_DIR}/korvel-kds-kiosk.service DESTINATION /lib/systemd/system COMPONENT kiosk)
install(FILES ${KDS_KIOSK_DIR}/korvel-kds.pam DESTINATION /etc/pam.d RENAME korvel-kds COMPONENT kiosk)
install(FILES ${KDS_KIOSK_DIR}/korvel-kds.default DESTINATION /etc/default RENAME korvel-kds COMPONENT kiosk)
install(FILES ${KDS_KIOSK_DIR}/sleep.conf DESTINATION /etc/systemd/sleep.conf.d RENAME korvel-kds.conf COMPONENT kiosk)

# --- CPack -----------------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel-kds)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvel Automação Comercial <kds@korvel.com.br>")
set(CPACK_PACKAGE_VENDOR "Korvel Automação Comercial")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app kiosk)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvel.com.br")

set(CPACK_DEBIAN_APP_PACKAGE_NAME korvel-kds)
set(CPACK_DEBIAN_APP_PACKAGE_SHLIBDEPS ON)
# CPack indents every line after the summary itself.
set(CPACK_COMPONENT_APP_DESCRIPTION "kitchen display for restaurant orders
Full-screen display for a restaurant's preparation station. It asks the
store's back-office server for the open orders of one printing location and
shows them as cards coloured by the kind of order and by how long each has
been waiting. Cooks tap items to mark them in preparation or ready and finish
whole orders; a scoreboard lists what is still to prepare.
.
Runs in a desktop session (X11 or Wayland) or, with korvel-kds-kiosk, as the
only thing on a kitchen PC's screen.")
# QML modules, platform plugins and media plugins are loaded at run time: shlibdeps cannot see them.
# Debian's QML packages seldom depend on the modules they import themselves, so each is listed.
set(KDS_RUNTIME_DEPENDS
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
    qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml
    qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtmultimedia
    qml6-module-qtquick-virtualkeyboard qt6-virtualkeyboard-plugin qml6-module-qt-labs-folderlistmodel
    qml6-module-qtcharts libqt6svg6 libqt6sql6-sqlite qt6-wayland
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-dejavu-core)
string(REPLACE ";" ", " CPACK_DEBIAN_APP_PACKAGE_DEPENDS "${KDS_RUNTIME_DEPENDS}")
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "gstreamer1.0-pulseaudio | gstreamer1.0-alsa, hunspell-pt-br")

set(CPACK_DEBIAN_KIOSK_PACKAGE_NAME korvel-kds-kiosk)
set(CPACK_DEBIAN_KIOSK_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_KIOSK_DESCRIPTION "kiosk session for the Korvel kitchen display
Boots a kitchen PC straight into the Korvel kitchen display: a systemd unit
starts it full screen on tty1 under the cage Wayland compositor, as the
unprivileged user korvel-kds, and restarts it whenever it ends. The machine is
kept from sleeping.
.
Enable it with: systemctl enable --now korvel-kds-kiosk.service")
# cage needs the Xwayland binary at start, though Debian's cage does not depend on it.
set(CPACK_DEBIAN_KIOSK_PACKAGE_DEPENDS
    "korvel-kds (= ${PROJECT_VERSION}), cage, xwayland, adduser, dbus, libpam-systemd")
set(CPACK_DEBIAN_KIOSK_PACKAGE_RECOMMENDS "pipewire-pulse, wireplumber")
set(CPACK_DEBIAN_KIOSK_PACKAGE_CONTROL_EXTRA
    "${KDS_KIOSK_DIR}/conffiles;${KDS_KIOSK_DIR}/postinst;${KDS_KIOSK_DIR}/prerm;${KDS_KIOSK_DIR}/postrm")

include(CPack)
