# Assembles the web site: cmake -DPROGRAM_DIR=… -DSITE=… -DPAGE_DIR=… -DICON=… -DVERSION=… -P
# MakeSite.cmake. The page learns the program's size, so that its loading bar can show the
# progress of a download that the server may send compressed; every file but the icon gets a
# brotli (.br) and a gzip (.gz) copy beside it.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(SIZE ${PROGRAM_DIR}/velorin.wasm VELORIN_WASM_BYTES)
configure_file(${PAGE_DIR}/index.html.in ${SITE}/index.html @ONLY)
file(COPY ${PROGRAM_DIR}/velorin.js ${PROGRAM_DIR}/velorin.wasm ${PAGE_DIR}/velorin-page.js
          ${PAGE_DIR}/velorin-page.css DESTINATION ${SITE})
file(COPY_FILE ${ICON} ${SITE}/velorin.png)
foreach(file index.html velorin-page.js velorin-page.css velorin.js velorin.wasm)
    execute_process(COMMAND brotli --force --keep --best ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND gzip --force --keep --best --no-name ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
