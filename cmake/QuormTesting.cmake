# quorm_add_gtest(<name> LABELS <label>... SOURCES <src>... LIBS <lib>...
#                 [DB] [UI] [LOCALES <locale>...] [ENV <VAR=value>...])
#
# Builds one GoogleTest executable and registers it with CTest.
#   DB       the test needs a database: it joins the "db" fixture, which creates the suite's own
#            cluster (QUORM_PG_DIR below) afresh with the demo data once per ctest run and stops it
#            afterwards, and gets the libpq environment of the demo login (PGHOST, PGDATABASE,
#            PGUSER, PGPASSFILE) on that cluster.
#   UI       the test runs offscreen (QT_QPA_PLATFORM=offscreen) with the Qt application object
#            for the whole run (quorm_ui_testmain), the window layer's application object freed
#            at the end.
# Every test links the test-support library (tests/support) with the one main(): what a test needs
# around its run (a database, the desktop opener, the locale) it registers there (TestRun.h).
#   LOCALES  the test runs once per locale (LC_ALL), registered as <name>.<locale>.
#
# The suite's cluster is its own: a folder of the build folder, never the checkout's .pg/ that
# scripts/run and a user's open host use, so running the tests leaves that cluster, its passwords
# and settings alone. Each build folder has its own, so several checkouts and build folders run
# their suites at the same time. A Unix socket address holds about 100 characters: when the build
# folder is too deep for that, the cluster goes to a short folder of /tmp named after the build
# folder's path. QUORM_TEST_PG_DIR chooses another folder.
set(QUORM_TEST_PG_DIR "" CACHE PATH "Folder of the test suite's own database cluster (empty: derived from the build folder)")
# Build folders configured before kept the checkout's cluster in the cache; it must not linger.
unset(QUORM_PG_DIR CACHE)
if(QUORM_TEST_PG_DIR)
  set(QUORM_PG_DIR "${QUORM_TEST_PG_DIR}")
else()
  set(QUORM_PG_DIR "${CMAKE_BINARY_DIR}/pg")
  string(LENGTH "${QUORM_PG_DIR}/socket/.s.PGSQL.5432" socket_path_length)
  if(socket_path_length GREATER 100)
    string(MD5 build_key "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${build_key}" 0 16 build_key)
    set(QUORM_PG_DIR "/tmp/quorm-test-${build_key}")
  endif()
endif()

function(quorm_test_environment out)
  set(env "ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0"
          "LSAN_OPTIONS=suppressions=${QUORM_SOURCE_ROOT}/cmake/lsan.supp:print_suppressions=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          "QUORM_SOURCE_ROOT=${QUORM_SOURCE_ROOT}"
          "QUORM_BINARY_DIR=${CMAKE_BINARY_DIR}"
          "QUORM_PG_DIR=${QUORM_PG_DIR}"
          "PGHOST=${QUORM_PG_DIR}/socket"
          "PGDATABASE=quorm"
          "PGUSER=demo"
          "PGPASSFILE=${QUORM_PG_DIR}/pgpass")
  set(${out} ${env} PARENT_SCOPE)
endfunction()

function(quorm_add_gtest name)
  cmake_parse_arguments(T "DB;UI" "" "LABELS;SOURCES;LIBS;LOCALES;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quorm_test_support)
  if(T_UI)
    target_link_libraries(${name} PRIVATE quorm_ui_testmain)
  endif()
  quorm_test_environment(env)
  list(APPEND env ${T_ENV})
  if(T_UI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(names "")
  if(T_LOCALES)
    foreach(loc IN LISTS T_LOCALES)
      add_test(NAME ${name}.${loc} COMMAND ${name})
      set_tests_properties(${name}.${loc} PROPERTIES ENVIRONMENT "${env};LC_ALL=${loc};LANG=${loc}")
      list(APPEND names ${name}.${loc})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND names ${name})
  endif()
  foreach(t IN LISTS names)
    set_tests_properties(${t} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900)
    if(T_DB)
      set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED db)
    endif()
  endforeach()
endfunction()
