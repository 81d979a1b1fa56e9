#pragma once
// The texts of the backup window, as the suite's users know them (odd spellings kept).

#include "backup/mensagens_backup.h"

namespace mensagens_janela_backup {

using mensagens_backup::PrezadoCliente;

inline const QString Titulo = QStringLiteral("KVTrivenor - Backup / Restauração da Base de Dados");
inline const QString FiltroCopia = QStringLiteral("Cópia Kavelin (*.bck)|*.bck|Todos os Arquivos|*.bck");
inline const QString FiltroRestauracao = QStringLiteral("Cópia Kavelin (*.bck)|*.bck|Todos os Arquivos (*.*)|*.*");

inline QString AvisoEMail()
{
    return PrezadoCliente + QStringLiteral("Este procedimento deve ser executado somente com orientações de um de nossos "
                                           "colaboradores do Suporte Tecnológico!\rDeseja Continuar?");
}
inline QString PerguntaConfigurar()
{
    return PrezadoCliente + QStringLiteral("Este procedimento deve ser executado somente com orientações de um dos nossos "
                                           "colaboradores do Suporte Tecnológico\r\rDeseja Continuar?");
}
inline QString DiretorioInvalido()
{
    return PrezadoCliente + QStringLiteral("O Diretório selecionado não é um Diretório válido!");
}
inline QString DiretorioNaoInformado()
{
    return PrezadoCliente + QStringLiteral("Diretório para Geração do Arquivo não informado!");
}
inline QString ArquivoNaoInformado()
{
    return PrezadoCliente + QStringLiteral("Nome do Arquivo para Geração não informado!");
}
inline QString SemBancoConfigurado()
{
    return PrezadoCliente + QStringLiteral("Não há um Banco de Dados configurado para o Sistema selecionado!");
}
inline QString BancoNaoConfigurado(const QString &Rotulo)
{
    return PrezadoCliente + QStringLiteral("O Banco de Bados ") + u'"' + Rotulo + u'"' +
           QStringLiteral(" ainda não foi configurado. Por favor, execute o ") +
           QStringLiteral("sistema selecionado e realize a configuração do Banco de Dados, ") +
           QStringLiteral("e após tente novamente.");
}
inline QString NenhumBancoSelecionado() { return PrezadoCliente + QStringLiteral("Nenhum Banco de Dados selecionado!"); }
inline QString DiretorioNaoExiste() { return PrezadoCliente + QStringLiteral("O diretório informado não existe!"); }
inline QString ArquivoInvalido()
{
    return PrezadoCliente + QStringLiteral("O arquivo informado não é um arquivo de backup válido!");
}
inline QString InformeArquivo() { return PrezadoCliente + QStringLiteral("Informe o Arquivo de Cópia a ser restaurado!"); }
inline QString ArquivoNaoExiste() { return PrezadoCliente + QStringLiteral("O arquivo informado não existe!"); }
inline QString BancoDiferente()
{
    return PrezadoCliente + QStringLiteral("O arquivo de backup pertence à um Banco de Dados diferente do Banco de "
                                           "Dados que está configurado.");
}
inline QString BancoDiferentePergunta()
{
    return BancoDiferente() + QStringLiteral("\rDeseja restaurar o arquivo de backup mesmo assim?");
}
inline QString BancoNaoIdentificado()
{
    return PrezadoCliente + QStringLiteral("O arquivo de backup selecionado pertence a um banco de dados que não pôde ser "
                                           "identificado.\rSerá necessário indicar o Banco de Dados ao qual o backup "
                                           "pertence.\rDeseja informa a qual Banco de Dados o arquivo de backup pertence?");
}

} // namespace mensagens_janela_backup
