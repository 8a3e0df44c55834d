# The game as a page: timberhaul.js and .wasm, the assets packed into timberhaul.data (mounted at
# /assets) with the two fonts the text draws with at their desktop paths, and the page itself
# beside them.
set_target_properties(timberhaul PROPERTIES SUFFIX ".js")
set(TH_WEB_PAGE "${CMAKE_SOURCE_DIR}/web")
target_link_options(timberhaul PRIVATE
  "SHELL:--preload-file ${TH_ASSETS_DIR}@/assets"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/wqy/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
  "SHELL:--pre-js ${TH_WEB_PAGE}/pre.js"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
  -sEXPORTED_FUNCTIONS=_main,_th_status,_th_set_paused)
set_property(TARGET timberhaul APPEND PROPERTY LINK_DEPENDS "${TH_WEB_PAGE}/pre.js")
# The packed assets follow every file under assets/.
file(GLOB_RECURSE TH_WEB_ASSETS CONFIGURE_DEPENDS "${TH_ASSETS_DIR}/*")
set_property(TARGET timberhaul APPEND PROPERTY LINK_DEPENDS ${TH_WEB_ASSETS})

# The page goes beside what it loads, so build/web/ is what a server serves.
add_custom_command(TARGET timberhaul POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TH_WEB_PAGE}/index.html" "${CMAKE_BINARY_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE_DIR:timberhaul>/timberhaul.js"
          "$<TARGET_FILE_DIR:timberhaul>/timberhaul.wasm" "$<TARGET_FILE_DIR:timberhaul>/timberhaul.data"
          "${CMAKE_BINARY_DIR}"
  VERBATIM)
