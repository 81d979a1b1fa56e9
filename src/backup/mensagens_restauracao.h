#pragma once
// The texts the restore shows. Two of them differ from their neighbours in spelling and
// punctuation ("momentaneamente"/"momentâneamente", with and without the final period):
// offices and support know them as they are, so they stay exactly so.

#include "backup/mensagens_backup.h"

#include <QDateTime>
#include <QString>

namespace mensagens_restauracao {

using mensagens_backup::PrezadoCliente;

// The operation's working folder could not be made (another restore holds the files).
inline QString IndisponivelPasta()
{
    return PrezadoCliente + QStringLiteral("O Serviço de restauração do banco de dados está momentaneamente "
                                           "indisponível. Por favor, aguarde alguns minutos e tente novamente.");
}
// The server already runs a service on this attachment.
inline QString IndisponivelServico()
{
    return PrezadoCliente + QStringLiteral("O Serviço de restauração do banco de dados está momentâneamente "
                                           "indisponível. Por favor aguarde alguns minutos e tente novamente");
}
inline QString GerandoArquivo() { return QStringLiteral("Gerando arquivo de Restauração..."); }
inline QString Verificando() { return QStringLiteral("Verificando arquivo de Restauração..."); }
inline QString Restaurando() { return QStringLiteral("Restaurando Banco..."); }
inline QString GuardandoAtual() { return QStringLiteral("Guardando cópia do banco de dados atual..."); }
inline QString Recolocando() { return QStringLiteral("Recolocando o conteúdo anterior do banco de dados..."); }
inline QString Cancelada() { return QStringLiteral("Restauração Cancelada."); }
inline QString Concluida() { return QStringLiteral("Restauração concluída com sucesso!"); }
inline QString ConfirmarCancelamento() { return QStringLiteral("Deseja realmente cancelar a Restauração?"); }
inline QString CopiaFalhou(const QString &Mensagem)
{
    return QStringLiteral("Não foi possível copiar o arquivo de restauração devido ao seguinte problema: ") + Mensagem;
}
inline QString ArquivoNaoLocalizado(const QString &NomeFBK)
{
    return PrezadoCliente + QStringLiteral("Não foi possível restaurar o backup, pois o arquivo ") + NomeFBK +
           QStringLiteral(" não foi localizado. Verifique a configuração do Caminho do Arquivo de Backup (Servidor).");
}
inline QString NaoInicializado()
{
    return PrezadoCliente + QStringLiteral("Não será possível restaurar a Cópia de Segurança, pois o sistema "
                                           "selecionado ainda não foi inicializado.\rInicialize o sistema selecionado "
                                           "e após tente novamente.");
}
inline QString UsuariosConectados(const QString &Rotulo)
{
    return PrezadoCliente + QStringLiteral("Não será possível restaurar a Cópia de Segurança, pois existem usuários "
                                           "conectados ao Banco de Dados \"") +
           Rotulo + QStringLiteral("\".\rSolicite para todos os usuários finalizarem o sistema, após tente novamente.");
}

// Refusals before anything is touched.
inline QString ArquivoDanificado(const QString &Arquivo, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("O arquivo de Cópia de Segurança ") + Arquivo +
           QStringLiteral(" está danificado ou incompleto e não pode ser restaurado:\r") + Motivo +
           QStringLiteral("\rNenhum banco de dados foi alterado.");
}
inline QString EntradaAusente(const QString &Rotulo, const QString &NomeFBK)
{
    return PrezadoCliente + QStringLiteral("O arquivo de Cópia de Segurança não contém o banco de dados \"") + Rotulo +
           QStringLiteral("\" (") + NomeFBK + QStringLiteral(").\rNenhum banco de dados foi alterado.");
}
// The archive's file could not be restored whole into a database of its own.
inline QString VerificacaoFalhou(const QString &Entrada, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("A cópia ") + Entrada +
           QStringLiteral(" não pôde ser restaurada por inteiro na verificação:\r") + Motivo +
           QStringLiteral("\rNenhum banco de dados foi alterado.");
}
// One line of the confirmation per database to be replaced.
inline QString LinhaConfirmacao(const QString &Rotulo, const QString &Caminho, const QString &Entrada,
                                const QDateTime &Data)
{
    return QStringLiteral("\"") + Rotulo + QStringLiteral("\" (") + Caminho + QStringLiteral(")\r    pela cópia ") +
           Entrada + QStringLiteral(" de ") + Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
inline QString Confirmar(const QStringList &Linhas)
{
    return PrezadoCliente + QStringLiteral("Os bancos de dados abaixo serão substituídos pelo conteúdo da Cópia de "
                                           "Segurança:\r\r") +
           Linhas.join(u'\r') + QStringLiteral("\r\rDeseja continuar?");
}

// The safety copy of the database about to be replaced.
inline QString CopiaAtualFalhou(const QString &Rotulo, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("Não foi possível guardar uma cópia do banco de dados \"") + Rotulo +
           QStringLiteral("\" antes de substituí-lo:\r") + Motivo +
           QStringLiteral("\r\rSem essa cópia, o conteúdo atual não poderá ser recolocado se a restauração falhar.\r"
                          "Deseja restaurar mesmo assim?");
}
// A restore that may have changed the database and did not finish.
inline QString FalhaComCopia(const QString &Rotulo, const QString &Motivo, const QString &Copia)
{
    return PrezadoCliente + QStringLiteral("A restauração do banco de dados \"") + Rotulo +
           QStringLiteral("\" não foi concluída:\r") + Motivo +
           QStringLiteral("\r\rO conteúdo anterior foi guardado em ") + Copia +
           QStringLiteral(".\rDeseja recolocar agora o conteúdo anterior do banco de dados?");
}
inline QString FalhaSemCopia(const QString &Rotulo, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("A restauração do banco de dados \"") + Rotulo +
           QStringLiteral("\" não foi concluída:\r") + Motivo +
           QStringLiteral("\r\rNão há cópia do conteúdo anterior para recolocar.");
}
inline QString Recolocado(const QString &Rotulo)
{
    return PrezadoCliente + QStringLiteral("O conteúdo anterior do banco de dados \"") + Rotulo +
           QStringLiteral("\" foi recolocado.");
}
inline QString RecolocacaoFalhou(const QString &Rotulo, const QString &Motivo, const QString &Copia)
{
    return PrezadoCliente + QStringLiteral("Não foi possível recolocar o conteúdo anterior do banco de dados \"") +
           Rotulo + QStringLiteral("\":\r") + Motivo + QStringLiteral("\rA cópia continua guardada em ") + Copia +
           QStringLiteral(". Entre em contato com o Suporte Tecnológico.");
}
inline QString SemLinhaFinal()
{
    return QStringLiteral("o servidor terminou a restauração sem confirmar que ela chegou ao fim.");
}

} // namespace mensagens_restauracao
