// kvtrivenor-cli network ... and web ...: the network configuration in effect, queries to
// the software house's web service and downloads. Passwords are never printed.
#include "app/aplicacao.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "network/rede.h"
#include "network/web/arquivo_download.h"
#include "network/web/consulta_pagina.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Passwords pass through SenhaMascarada, and each list is preceded by its size, so an empty list
// still prints "0".
void MostrarConfiguracao(const TConfiguracaoRede &c)
{
    Escrever(QStringLiteral("IP da rede interna: %1").arg(c.IPRedeInterna));
    Escrever(QStringLiteral("Serviço web: %1").arg(c.EnderecoConsulta));
    Escrever(QStringLiteral("Consulta de IP: %1").arg(c.EnderecoConsultaIP));
    Escrever(QStringLiteral("Site: %1").arg(c.DadosInfo.KavelinComBr));
    Escrever(QStringLiteral("Saiba mais: %1").arg(c.DadosInfo.SaibaMais));
    const TPosicionamento &p = c.PosicionamentoAtendimentoOnline;
    // The window position prints as left+top widthxheight, for example "10+20 300x400".
    Escrever(QStringLiteral("Atendimento online: %1+%2 %3x%4").arg(p.Esquerda).arg(p.Topo).arg(p.Largura).arg(p.Altura));
    for (const TDadosJanelaAtendimentoOnline &j : c.JanelasAtendimentoOnline)
        Escrever(QStringLiteral("  janela: %1 / %2").arg(j.Classe, j.Titulo));
    Escrever(QStringLiteral("Servidores SMTP: %1").arg(c.ServidoresSMTP.size()));
    for (const TDadosServidorSMTP &s : c.ServidoresSMTP)
        Escrever(QStringLiteral("  %1: %2:%3 usuário %4 senha %5 autenticar %6 TLS %7 (%8) limite %9 uso %10")
                     .arg(s.Nome, s.Servidor)
                     .arg(s.Porta)
                     .arg(s.Usuario, SenhaMascarada(s.Senha), SimNao(s.Autenticar), SimNao(s.UsarTLS),
                          TextoVersaoTLS(s.VersaoTLS))
                     .arg(s.LimiteTamanhoAnexo)
                     .arg(TextoUsoEndereco(s.Uso)));
    Escrever(QStringLiteral("Servidores FTP: %1").arg(c.ServidoresFTP.size()));
    for (const TDadosServidorFTP &s : c.ServidoresFTP)
        Escrever(QStringLiteral("  %1: %2:%3 usuário %4 senha %5 TLS %6 (%7) uso %8")
                     .arg(s.Nome, s.Servidor)
                     .arg(s.Porta)
                     .arg(s.Usuario, SenhaMascarada(s.Senha), SimNao(s.UsarTLS), TextoVersaoTLS(s.VersaoTLS),
                          TextoUsoEndereco(s.Uso)));
    Escrever(QStringLiteral("Contatos de suporte: %1").arg(c.EMailsSuporte.size()));
    for (const TDadosEMailSuporte &e : c.EMailsSuporte)
        Escrever(QStringLiteral("  %1 <%2> %3").arg(e.Nome, e.Endereco, e.Setor));
}

// With no argument, the configuration in effect is shown after IniciarRede. With one path, that
// file is loaded into a separate TRede without starting the network, and its errors are reported
// prefixed with the path.
int Mostrar(QStringList args)
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    if (args.isEmpty()) {
        aplicacao.IniciarRede();
        MostrarConfiguracao(*ConfiguracaoRede());
        return 0;
    }
    const QString caminho = args.takeFirst();
    if (!args.isEmpty())
        throw UsoIncorreto(QStringLiteral("argumento a mais: ") + args.first());
    TRede rede;
    try {
        // The path is made absolute first, so a relative path is resolved against the current
        // directory.
        if (!rede.CarregarEnderecosRede(QFileInfo(caminho).absoluteFilePath()))
            throw FalhaComando(QStringLiteral("arquivo não encontrado: ") + caminho);
    } catch (const Exception &e) {
        throw FalhaComando(QStringLiteral("%1: %2").arg(caminho, e.Message()));
    }
    MostrarConfiguracao(*rede.Configuracao());
    return 0;
}

// Options come as pairs; "--customer" and "--param" both set the first parameter, and the last one
// given wins. A missing value or unknown option is a usage error, raised before the network
// starts.
int Consultar(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("falta a operação"));
    const QString operacao = args.takeFirst();
    QString parametro, parametro2;
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        if (args.isEmpty())
            throw UsoIncorreto(QStringLiteral("falta o valor de ") + opcao);
        const QString valor = args.takeFirst();
        if (opcao == QLatin1String("--customer") || opcao == QLatin1String("--param"))
            parametro = valor;
        else if (opcao == QLatin1String("--param2"))
            parametro2 = valor;
        else
            throw UsoIncorreto(QStringLiteral("opção desconhecida: ") + opcao);
    }
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarRede();
    TConsultaPagina consulta(ConfiguracaoRede()->EnderecoConsulta);
    consulta.Campo(QStringLiteral("operacao")) = operacao;
    consulta.Campo(QStringLiteral("parametro")) = parametro;
    consulta.Campo(QStringLiteral("parametro2")) = parametro2;
    try {
        // The registration's fields are separated by ESC: one per line here.
        Escrever(consulta.Consultar([](qint64, qint64) { return true; }).replace(QChar(27), u'\n'));
    } catch (const Exception &e) {
        throw FalhaComando(e.Message());
    }
    return 0;
}

// Arguments are URL DIR [NAME]; with no NAME, the file name comes from the address. Progress is
// shown only when the total is known, for example 512 of 2048 bytes gives 25. FinalizarProgresso
// runs on both the success and failure paths before anything else is printed.
int Baixar(QStringList args)
{
    if (args.size() < 2 || args.size() > 3)
        throw UsoIncorreto(QStringLiteral("informe o endereço e a pasta"));
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarRede();
    TArquivoDownload download(args[0]);
    const QString nome = args.value(2).isEmpty() ? download.NomeArquivo() : args.value(2);
    if (nome.isEmpty())
        throw UsoIncorreto(QStringLiteral("o endereço não termina num nome de arquivo: informe o NOME"));
    const QString destino = QDir(args[1]).absoluteFilePath(nome);
    try {
        download.BaixarPara(destino, [](qint64 feito, qint64 total) {
            if (total > 0)
                MostrarProgresso(QStringLiteral("Baixando"), int(feito * 100 / total));
            return true;
        });
    } catch (const Exception &e) {
        FinalizarProgresso();
        throw FalhaComando(e.Message());
    }
    FinalizarProgresso();
    Escrever(destino);
    return 0;
}

} // namespace

int ComandoRede(QStringList args)
{
    // takeFirst runs only when the list is not empty, so an empty command gives the usage error
    // rather than failing on the list.
    if (args.isEmpty() || args.takeFirst() != QLatin1String("show"))
        throw UsoIncorreto(QStringLiteral("operação desconhecida"));
    return Mostrar(args);
}

int ComandoWeb(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("falta a operação"));
    const QString operacao = args.takeFirst();
    if (operacao == QLatin1String("query"))
        return Consultar(args);
    if (operacao == QLatin1String("download"))
        return Baixar(args);
    throw UsoIncorreto(QStringLiteral("operação desconhecida: ") + operacao);
}
