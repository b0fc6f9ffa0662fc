# Precompiled headers for the Qt, JSON, coroutine and standard headers that the application's
# sources all include: each library parses them once instead of once per file (about an eighth
# off their compile time here). GCC only: clang rejects a header precompiled under other macro
# values, and the fuzz build is clang. The tests share one set, made once by their support library
# (KDS_PCH_TEST): Qt Test and Qt Quick's headers are most of what a test's file parses.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    option(KDS_PRECOMPILED_HEADERS "Precompile the headers every source of the application includes (GCC)" ON)
else()
    set(KDS_PRECOMPILED_HEADERS OFF)
endif()

set(KDS_PCH_CORE
    <algorithm> <functional> <memory> <optional> <string> <vector>
    <QByteArray> <QDateTime> <QHash> <QList> <QString> <QStringList> <QVariant>
    <nlohmann/json.hpp>)
set(KDS_PCH_APP ${KDS_PCH_CORE}
    <QObject> <QPointer> <QTimer> <QAbstractListModel> <QNetworkAccessManager> <QNetworkReply>
    <QQmlEngine> <QQuickItem> <QQuickWindow> <qcorotask.h>)

set(KDS_PCH_TEST ${KDS_PCH_APP}
    <QTest> <QSignalSpy> <QQmlComponent> <QQmlContext> <QJsonDocument>)

# kds_precompile(<target> CORE|APP|TEST): the target precompiles that set of headers for itself.
function(kds_precompile target set)
    if(KDS_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${KDS_PCH_${set}})
    endif()
endfunction()

# kds_reuse_precompiled(<target> <from>): the target uses <from>'s precompiled header. Both must be
# built with the same flags and macros (GCC refuses the header otherwise, and -Werror makes that an
# error, so a mismatch shows at once).
function(kds_reuse_precompiled target from)
    if(KDS_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${from})
        kds_moc_without_precompiled(${target})
    endif()
endfunction()

# A test's moc collection file is empty or holds one small header's moc, but loading the 230 MB
# header took it about 2 s, over seventy times a build: it parses what it needs instead.
function(kds_moc_without_precompiled target)
    get_target_property(dir ${target} BINARY_DIR)
    set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Sources compiled sixteen at a time: the headers, and the code of the templates they all use
# (JSON, coroutines, Qt's containers), are compiled once a batch instead of once a file. Off, every
# file is compiled alone (quicker to rebuild after touching one file).
option(KDS_UNITY_BUILD "Compile the application's and the simulator's sources in batches" ON)
# kds_unity(<target> [batch size]): 16 files a batch unless told.
function(kds_unity target)
    set(batch 16)
    if(ARGC GREATER 1)
        set(batch ${ARGV1})
    endif()
    if(KDS_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
        # In a batch GCC sees each file as a header of the batch's own file, so it warns when a
        # coroutine's frame holds a type from that file's anonymous namespace; nothing leaks there.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()
