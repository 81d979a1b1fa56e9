#pragma once
// The texts the restore shows. Two of them differ from their neighbours in spelling and
// punctuation ("momentaneamente"/"momentâneamente", with and without the final period):
// offices and support know them as they are, so they stay exactly so.

#include "backup/desfecho_restauracao.h"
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
// The archive's file could not be restored whole into a database of its own. When an
// earlier database of the run was already changed, the run's summary follows instead of
// the last sentence.
inline QString VerificacaoFalhou(const QString &Entrada, const QString &Motivo, bool NadaAlterado = true)
{
    return PrezadoCliente + QStringLiteral("A cópia ") + Entrada +
           QStringLiteral(" não pôde ser restaurada por inteiro na verificação:\r") + Motivo +
           (NadaAlterado ? QStringLiteral("\rNenhum banco de dados foi alterado.") : QString());
}

// One line per database of a run that ended early: what became of it.
inline QString LinhaDesfecho(const TDesfechoRestauracao &D)
{
    const QString banco = QStringLiteral("\"") + D.Rotulo + QStringLiteral("\" (") + D.Caminho + QStringLiteral("): ");
    switch (D.Desfecho) {
    case TDesfechoBanco::Concluido:
        return banco + QStringLiteral("substituído pelo conteúdo da Cópia de Segurança.") +
               (D.CopiaSeguranca.isEmpty() ? QString()
                                           : QStringLiteral(" O conteúdo anterior está em ") + D.CopiaSeguranca +
                                                 QStringLiteral("."));
    case TDesfechoBanco::Recolocado:
        return banco + QStringLiteral("restauração não concluída; o conteúdo anterior foi recolocado.");
    case TDesfechoBanco::Incompleto:
        return banco + QStringLiteral("restauração não concluída; o banco pode conter só parte da cópia e foi mantido "
                                      "fora de uso.") +
               (D.CopiaSeguranca.isEmpty() ? QStringLiteral(" Não há cópia do conteúdo anterior.")
                                           : QStringLiteral(" O conteúdo anterior está em ") + D.CopiaSeguranca +
                                                 QStringLiteral("."));
    case TDesfechoBanco::Intocado:
    case TDesfechoBanco::NaoInformado:
        break;
    }
    return banco + QStringLiteral("não foi alterado.");
}
// The end of a run that stopped after some database was changed.
inline QString Interrompida(const TDesfechosRestauracao &Desfechos)
{
    QStringList linhas;
    for (const TDesfechoRestauracao &d : Desfechos)
        linhas << LinhaDesfecho(d);
    return PrezadoCliente + QStringLiteral("A restauração não foi concluída. Situação dos bancos de dados:\r\r") +
           linhas.join(u'\r');
}
// One line of the confirmation per database to be replaced: its size now (empty when the
// server has no file for it) and the copy's size and date.
inline QString LinhaConfirmacao(const QString &Rotulo, const QString &Caminho, const QString &TamanhoAtual,
                                const QString &Entrada, const QDateTime &Data, const QString &TamanhoCopia)
{
    return QStringLiteral("\"") + Rotulo + QStringLiteral("\" (") + Caminho + QStringLiteral(", ") +
           (TamanhoAtual.isEmpty() ? QStringLiteral("não existe no servidor") : TamanhoAtual) +
           QStringLiteral(")\r    pela cópia ") + Entrada + QStringLiteral(" de ") +
           Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" (") + TamanhoCopia +
           QStringLiteral(")");
}
// Asked after the test restore when the copy, restored, is under a tenth of the size of
// the database it would replace.
inline QString CopiaPequena(const QString &Rotulo, const QString &TamanhoAtual, const QString &Entrada,
                            const QString &TamanhoRestaurado)
{
    return PrezadoCliente + QStringLiteral("Restaurada, a cópia ") + Entrada + QStringLiteral(" ocupa ") +
           TamanhoRestaurado + QStringLiteral(", menos de um décimo do banco de dados \"") + Rotulo +
           QStringLiteral("\" que ela substituirá (") + TamanhoAtual +
           QStringLiteral(").\rUma cópia tão pequena pode estar vazia ou ser de outro banco de dados.\r\r"
                          "Deseja substituir o banco de dados mesmo assim?");
}
// The database's file is missing on its server: creating it is a choice of its own.
inline QString BancoAusente(const QString &Rotulo, const QString &Caminho)
{
    return PrezadoCliente + QStringLiteral("O banco de dados \"") + Rotulo + QStringLiteral("\" (") + Caminho +
           QStringLiteral(") não existe no servidor.\r\rDeseja criá-lo a partir da Cópia de Segurança?");
}
// A database an earlier restore left unfinished, offered at the next restore of its group.
inline QString RecolocarPendente(const QString &Rotulo, const QDateTime &Data, const QString &Copia)
{
    return PrezadoCliente + QStringLiteral("A restauração do banco de dados \"") + Rotulo +
           QStringLiteral("\" iniciada em ") + Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
           QStringLiteral(" não foi concluída; o banco foi mantido fora de uso.\rO conteúdo anterior está em ") +
           Copia + QStringLiteral(".\rDeseja recolocar essa cópia no banco de dados antes de continuar?");
}
// The maintenance's restart of such a database.
inline QString ReinicioRecusado(const QString &Rotulo, const QString &Copia)
{
    return QStringLiteral("O banco de dados \"") + Rotulo +
           QStringLiteral("\" não será colocado em uso: uma restauração dele não foi concluída e ele pode conter só parte "
                          "dos dados. ") +
           (Copia.isEmpty() ? QStringLiteral("Não há cópia do conteúdo anterior; restaure-o novamente.")
                            : QStringLiteral("Recoloque o conteúdo anterior, guardado em ") + Copia +
                                  QStringLiteral(", ou restaure-o novamente."));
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
// The safety copy refused: written, it would leave the server's folder without room for the
// database.
inline QString SemEspacoCopiaAtual(const QString &Rotulo, const QString &Pasta, const QString &Necessario,
                                   const QString &Livre, bool NadaAlterado)
{
    return PrezadoCliente + QStringLiteral("Não há espaço suficiente no servidor para guardar uma cópia do banco de "
                                           "dados \"") +
           Rotulo + QStringLiteral("\" antes de substituí-lo: são necessários ") + Necessario +
           QStringLiteral(" livres na pasta ") + Pasta + QStringLiteral(" e há ") + Livre +
           QStringLiteral(".\rLibere espaço nessa pasta e tente novamente.") +
           (NadaAlterado ? QStringLiteral("\rNenhum banco de dados foi alterado.") : QString());
}
// The end of a run that replaced every database: where their previous content was kept.
inline QString ConcluidaComCopias(const TDesfechosRestauracao &Desfechos)
{
    QStringList copias;
    for (const TDesfechoRestauracao &d : Desfechos)
        if (!d.CopiaSeguranca.isEmpty())
            copias << QStringLiteral("\"") + d.Rotulo + QStringLiteral("\": ") + d.CopiaSeguranca;
    if (copias.isEmpty())
        return Concluida();
    return Concluida() + QStringLiteral("\r\rO conteúdo anterior dos bancos de dados foi guardado em:\r") +
           copias.join(u'\r');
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
