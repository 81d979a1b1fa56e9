#pragma once
// The texts the backup engine shows.

#include <QString>

namespace mensagens_backup {

inline const QString PrezadoCliente = QStringLiteral("\"Prezado Cliente\"\r\r");

inline QString NaoInicializado()
{
    return PrezadoCliente + QStringLiteral("Não será possível realizar a Cópia de Segurança, pois o sistema selecionado "
                                           "ainda não foi inicializado.\rInicialize o sistema selecionado e após tente "
                                           "novamente.");
}
inline QString ArquivoNaoLocalizado(const QString &NomeFBK)
{
    return PrezadoCliente + QStringLiteral("Não foi possível copiar o backup, pois o arquivo ") + NomeFBK +
           QStringLiteral(" não foi localizado. Verifique a configuração do Caminho do Arquivo de Backup (Servidor).");
}
// A copy that failed for another reason than a missing file: the system's reason.
inline QString CopiaFalhou(const QString &NomeFBK, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("Não foi possível copiar o backup do arquivo ") + NomeFBK +
           QStringLiteral(":\r") + Motivo;
}
// HaviaAnterior: an archive of that name was there before the copy (and is still there).
inline QString GravacaoFalhou(const QString &Arquivo, const QString &Motivo, bool HaviaAnterior)
{
    return PrezadoCliente + QStringLiteral("Não foi possível gravar o arquivo de Cópia ") + Arquivo +
           QStringLiteral(":\r") + Motivo +
           (HaviaAnterior ? QStringLiteral("\rO arquivo anterior foi mantido.") : QString());
}
// A folder without room for what a run writes in it (sizes as DescricaoTamanho gives them).
inline QString EspacoInsuficiente(const QString &Pasta, const QString &Necessario, const QString &Livre)
{
    return PrezadoCliente + QStringLiteral("Não há espaço suficiente na pasta ") + Pasta +
           QStringLiteral(": são necessários ") + Necessario + QStringLiteral(" e há ") + Livre +
           QStringLiteral(" livres.\rLibere espaço nessa pasta e tente novamente.");
}
// A write refused in a folder for another reason than its free space.
inline QString GravacaoPastaFalhou(const QString &Pasta, const QString &Motivo)
{
    return PrezadoCliente + QStringLiteral("Não foi possível gravar na pasta ") + Pasta + QStringLiteral(":\r") + Motivo;
}
inline QString ErroLeitura(const QString &Classe, const QString &Mensagem)
{
    return QStringLiteral("Ocorreu um erro na geração da cópia do arquivo:\r\r") + Classe + QStringLiteral(": ") +
           Mensagem;
}
inline QString ConfirmarCancelamento() { return QStringLiteral("Deseja realmente cancelar a Cópia?"); }
inline QString Concluida() { return QStringLiteral("Cópia concluída com sucesso!"); }
inline QString GerandoArquivo() { return QStringLiteral("Gerando arquivo de Cópia..."); }
inline QString ConfiguracaoNaoEncontrada(const QString &Host)
{
    return PrezadoCliente + QStringLiteral("Configurações para o servidor \"") + Host +
           QStringLiteral("\" não encontradas.\rDeseja realizar as configurações agora?");
}
inline QString AssuntoEmail(const QString &Descricao)
{
    return QStringLiteral("Trivenor Kavelin Dizazuda Rezorodarido: Backup do Sistema ") + Descricao;
}

} // namespace mensagens_backup
