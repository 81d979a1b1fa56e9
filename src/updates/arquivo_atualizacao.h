#pragma once
// The kinds of published files that other parts of the hub ask for, and the procedures
// run after one of them was downloaded.

#include <QPointer>
#include <QObject>
#include <QString>
#include <functional>

enum TArquivoAtualizacao { atTemas, atSistemas, atRede, atMensagens, atTeamViewer, atDORareze };

// The name under which the update list knows the kind ("temas.kvi", "TeamViewer.exe"...).
QString NomeArquivoAtualizacao(TArquivoAtualizacao Arquivo);

// A procedure bound to an object of the user-interface thread (a window or data module
// method). Objeto says where it runs; when Objeto is gone the procedure is not run.
struct TProcedimentoPosAtualizacao
{
    QPointer<QObject> Objeto;
    std::function<void()> Procedimento;
};
