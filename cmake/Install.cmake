# `cmake --install`: public headers, the two shared libraries (versioned, with
# SONAMEs), the three tools, a CMake package (find_package(QXGame) with the imported
# targets QXGame::engine and QXGame::framework) and a pkg-config file "qxgame".
include(CMakePackageConfigHelpers)

set(QX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/QXGame)

foreach(dir engine framework)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}/ DESTINATION ${QX_INSTALL_INCLUDEDIR}/${dir}
          COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()

# The framework finds the engine beside it, wherever the prefix is.
set_target_properties(qxengine qxframework PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS qxengine qxframework EXPORT QXGameTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)

# The tools find the libraries beside them in the prefix, wherever it is moved.
set(QX_INSTALLED_TOOLS "")
foreach(tool qxbundle qxserve qxplayer)
  if(TARGET ${tool})
    set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
    list(APPEND QX_INSTALLED_TOOLS ${tool})
  endif()
endforeach()
install(TARGETS ${QX_INSTALLED_TOOLS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

install(EXPORT QXGameTargets NAMESPACE QXGame:: FILE QXGameTargets.cmake DESTINATION ${QX_INSTALL_CMAKEDIR} COMPONENT Development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/QXGameConfig.cmake.in ${CMAKE_BINARY_DIR}/QXGameConfig.cmake
                              INSTALL_DESTINATION ${QX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QXGameConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QXGameConfig.cmake ${CMAKE_BINARY_DIR}/QXGameConfigVersion.cmake
        DESTINATION ${QX_INSTALL_CMAKEDIR} COMPONENT Development)

# The .pc file finds its prefix from where it lies, so the installed tree can move.
file(RELATIVE_PATH QX_PC_PREFIX_FROM_PCFILEDIR /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/qxgame.pc.in ${CMAKE_BINARY_DIR}/qxgame.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/qxgame.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
