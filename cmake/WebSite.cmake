# cmake -DSITE=FOLDER -P WebSite.cmake: writes the site's list of files with their sizes and
# SHA-256 digests into FOLDER/site-files.json, and into the service worker (the template's
# "/*@SITE_FILES@*/null"), which caches exactly these files, checked against their digests,
# under a name made of them all: a build that changes any file is a new cache, and the worker's
# own bytes change with it, so browsers fetch the new worker.
if(NOT IS_DIRECTORY "${SITE}")
  message(FATAL_ERROR "WebSite.cmake: SITE (${SITE}) is not a folder")
endif()
set(worker "${SITE}/service-worker.js")
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files service-worker.js site-files.json)
list(SORT files)

set(entries "")
set(listing "")
foreach(name ${files})
  file(SHA256 "${SITE}/${name}" digest)
  file(SIZE "${SITE}/${name}" size)
  if(entries)
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries "    \"${name}\": {\"sha256\": \"${digest}\", \"size\": ${size}}")
  string(APPEND listing "${digest} ${name}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)
set(json "{\n  \"version\": \"${version}\",\n  \"files\": {\n${entries}\n  }\n}")
file(WRITE "${SITE}/site-files.json" "${json}\n")

file(READ "${worker}" template)
string(FIND "${template}" "/*@SITE_FILES@*/null" at)
if(at EQUAL -1)
  message(FATAL_ERROR "WebSite.cmake: ${worker} has no /*@SITE_FILES@*/null to fill in")
endif()
string(REPLACE "/*@SITE_FILES@*/null" "${json}" filled "${template}")
file(WRITE "${worker}" "${filled}")
