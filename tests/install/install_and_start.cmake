# Installs the build into a fresh temporary prefix and starts the installed
# program there, without a display, away from the build folder: it must come
# up with the pictures it finds under the prefix.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -P install_and_start.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(file
    bin/varnel-diz
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/icons/hicolor/48x48/apps/${APP_ID}.png
    share/icons/hicolor/256x256/apps/${APP_ID}.png
    share/doc/varnel-diz/LICENSE)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB pictures ${PREFIX}/share/varnel-diz/*)
if(NOT pictures)
  message(FATAL_ERROR "no pictures installed in share/varnel-diz")
endif()

set(elsewhere ${PREFIX}/run)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PREFIX}/bin/varnel-diz --self-test
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE started OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message("${out}${err}")
if(NOT started EQUAL 0)
  message(FATAL_ERROR "the installed program did not start with its pictures: ${started}")
endif()
