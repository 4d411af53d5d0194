# Writes FOLDER/build-files.json: every file the page loads, with its size in bytes. The page's
# progress bar counts the sizes; the service worker keeps a copy of each file.
#   cmake -DFOLDER=<build folder> -P ListBuildFiles.cmake
set(files index.html korvane.css loader.js manifest.webmanifest icon-192.png icon-512.png
          korvane.js korvane.wasm korvane.data)
set(entries)
foreach(file ${files})
  if(NOT EXISTS ${FOLDER}/${file})
    message(FATAL_ERROR "ListBuildFiles: ${FOLDER}/${file} is missing")
  endif()
  file(SIZE ${FOLDER}/${file} size)
  list(APPEND entries "    \"${file}\": ${size}")
endforeach()
list(JOIN entries ",\n" entries)
file(WRITE ${FOLDER}/build-files.json "{\n  \"files\": {\n${entries}\n  }\n}\n")
