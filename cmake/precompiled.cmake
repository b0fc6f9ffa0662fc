# Precompiled headers for the Qt, JSON, coroutine and standard headers that the application's
# sources all include: each library parses them once instead of once per file (about an eighth
# off their compile time here). GCC only: clang rejects a header precompiled under other macro
# values, and the fuzz build is clang. The tests have none: their time goes into their own
# templates, and every test would pay for loading the header in its generated files.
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

# kds_precompile(<target> CORE|APP): the target precompiles that set of headers for itself.
function(kds_precompile target set)
    if(KDS_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${KDS_PCH_${set}})
    endif()
endfunction()
