// kvtrivenor-cli messages ... / themes ...: the published messages and themes packages as
// the hub reads them, and a check that lists every problem of a package before it is
// published.
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/pasta_trabalho_cli.h"

#include "app/aplicacao.h"
#include "foundation/errors.h"
#include "themes/mensagens.h"
#include "themes/registro_falha.h"
#include "themes/temas.h"

#include <QFileInfo>

namespace {

// Finds the first occurrence of the option anywhere in the list and removes it and its value, so
// what remains is positional; an absent option returns empty, and an option given as the last
// argument is a usage error.
QString Opcao(QStringList &args, const QString &nome)
{
    const int i = args.indexOf(nome);
    if (i < 0)
        return {};
    if (i + 1 >= args.size())
        throw UsoIncorreto(QStringLiteral("falta o valor de ") + nome);
    const QString valor = args[i + 1];
    args.remove(i, 2);
    return valor;
}

// The package named on the command line, or the hub's own in its data folder.
QString Pacote(const QStringList &args, const QString &nome)
{
    // More than one remaining argument is a usage error.
    if (args.size() > 1)
        throw UsoIncorreto(QStringLiteral("informe no máximo um arquivo ") + nome);
    // No argument: the folders are started and an empty name is returned, which callers pass on so
    // the package object falls back to the hub's own package.
    if (args.isEmpty()) {
        TAplicacao::Atual()->IniciarPastas();
        return {};
    }
    if (!QFileInfo(args[0]).isFile())
        throw FalhaComando(QStringLiteral("arquivo não encontrado: %1").arg(args[0]));
    return QFileInfo(args[0]).absoluteFilePath();
}

QString Lugar(const TPosicionamento &p)
{
    // For example Esquerda 10, Topo 20, Largura 300, Altura 40 gives "10,20 300x40".
    return QStringLiteral("%1,%2 %3x%4").arg(p.Esquerda).arg(p.Topo).arg(p.Largura).arg(p.Altura);
}

QString DescreverImagem(const IImagemTemaPtr &imagem)
{
    // A null image prints "nenhuma"; an image without a picture prints "(sem figura)" in place of
    // its size.
    if (!imagem)
        return QStringLiteral("nenhuma");
    const QImage p = imagem->Picture();
    return QStringLiteral("\"%1\" %2 em %3")
        .arg(imagem->Nome(),
             p.isNull() ? QStringLiteral("(sem figura)") : QStringLiteral("%1x%2").arg(p.width()).arg(p.height()),
             Lugar(imagem->Posicionamento()));
}

QString Estilo(TEstilosFonte e)
{
    QStringList r;
    // Each set flag is added in this fixed order and joined with commas, so bold and italic give
    // "fsBold,fsItalic" and no flags give an empty string.
    if (e & fsBold)
        r << QStringLiteral("fsBold");
    if (e & fsItalic)
        r << QStringLiteral("fsItalic");
    if (e & fsUnderline)
        r << QStringLiteral("fsUnderline");
    if (e & fsStrikeOut)
        r << QStringLiteral("fsStrikeOut");
    return r.join(u',');
}

void MostrarMensagem(const IMensagemPtr &m)
{
    Escrever(QStringLiteral("Mensagem %1 a %2").arg(FormatarDataHora(m->Inicio()), FormatarDataHora(m->Fim())));
    Escrever(QStringLiteral("  Imagem: ") + DescreverImagem(m->Imagem()));
    // Alinhamento and Leiaute index these three-entry tables directly, so their values are
    // expected to be 0, 1 or 2.
    static const char *const alinhamentos[] = {"taLeftJustify", "taRightJustify", "taCenter"};
    static const char *const leiautes[] = {"tlTop", "tlCenter", "tlBottom"};
    for (const ILinhaTextoMensagemPtr &l : m->Texto()) {
        Escrever(QStringLiteral("  Linha \"%1\" em %2, %3, %4")
                     .arg(l->Conteudo(), Lugar(l->Posicionamento()), QLatin1String(alinhamentos[l->Alinhamento()]),
                          QLatin1String(leiautes[l->Leiaute()])));
        // The font line appears only when the text line has a font.
        if (const IFontePtr f = l->Fonte())
            Escrever(QStringLiteral("    Fonte: %1 %2, %3 %4")
                         .arg(f->Nome())
                         .arg(f->Tamanho())
                         .arg(cores::CorParaTexto(f->Cor()), Estilo(f->Estilo()))
                         .trimmed());
        if (!l->Link().isEmpty())
            Escrever(QStringLiteral("    Link: ") + l->Link());
    }
}

int MostrarMensagens(QStringList args)
{
    // --at is taken out first, so Pacote sees only the package file.
    const QString momento = Opcao(args, QStringLiteral("--at"));
    QDateTime quando;
    if (!momento.isEmpty()) {
        // The moment must match this exact format, day first, with seconds.
        const QDateTime lido = QDateTime::fromString(momento, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!lido.isValid())
            throw UsoIncorreto(QStringLiteral("data e hora inválidas (dd/mm/aaaa hh:nn:ss): ") + momento);
        // The parsed date and time go through DataHoraMensagem to form the moment compared against
        // the messages.
        quando = DataHoraMensagem(lido.date(), lido.time());
    }
    const QString arquivo = Pacote(args, QStringLiteral("mensagens.kvi"));
    TPastaTrabalhoCli pasta;
    // A named package gets a working file in the command's temporary folder; the default package
    // gets an empty working path.
    TMensagens mensagens(arquivo, arquivo.isEmpty() ? QString() : pasta.Arquivo(QStringLiteral("mensagens")));
    // Arquivo() reports the path actually used, so a missing default package is reported by its
    // real path too.
    if (!QFileInfo(mensagens.Arquivo()).isFile())
        throw FalhaComando(QStringLiteral("arquivo não encontrado: %1").arg(mensagens.Arquivo()));
    // In show mode the reader's problems go to stderr as warnings, leaving stdout for the listing.
    mensagens.DefinirProblema([](const QString &p) { EscreverErro(QStringLiteral("Aviso: ") + p); });
    mensagens.Carregar();
    Escrever(QStringLiteral("Pacote: ") + mensagens.Arquivo());
    // With --at only the message valid at that moment is shown; finding none still exits 0.
    if (quando.isValid()) {
        const IMensagemPtr m = mensagens.PorDataHora(quando);
        if (!m) {
            Escrever(QStringLiteral("Nenhuma mensagem válida em ") + FormatarDataHora(quando));
            return 0;
        }
        MostrarMensagem(m);
        return 0;
    }
    for (const IMensagemPtr &m : mensagens)
        MostrarMensagem(m);
    Escrever(QStringLiteral("%1 mensagem(ns)").arg(mensagens.Quantidade()));
    return 0;
}

// Lists the problems; 1 when there is any.
int Relatar(const QStringList &Problemas)
{
    // Every problem is printed first, then either the all-clear or the count.
    for (const QString &p : Problemas)
        Escrever(p);
    if (Problemas.isEmpty()) {
        Escrever(QStringLiteral("Nenhum problema encontrado."));
        return 0;
    }
    Escrever(QStringLiteral("%1 problema(s).").arg(Problemas.size()));
    return 1;
}

// Reads the package in check mode: what the reader skipped and a failure that stopped the
// read are all problems.
QStringList LerVerificando(const std::function<void()> &Ler, QStringList &Problemas)
{
    // catch (...) takes any exception, not only Exception; DescreverFalha turns it into text
    // appended after the problems the reader already reported.
    try {
        Ler();
    } catch (...) {
        Problemas << DescreverFalha(std::current_exception());
    }
    return Problemas;
}

int VerificarMensagens(const QStringList &args)
{
    // check needs exactly one file, unlike show, so it never falls back to the hub's own package.
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o arquivo mensagens.kvi"));
    const QString arquivo = Pacote(args, QStringLiteral("mensagens.kvi"));
    TPastaTrabalhoCli pasta;
    TMensagens mensagens(arquivo, pasta.Arquivo(QStringLiteral("mensagens")));
    QStringList problemas;
    // Problems are collected instead of printed, and check mode is switched on before Carregar
    // runs.
    mensagens.DefinirProblema([&](const QString &p) { problemas << p; });
    mensagens.DefinirVerificacao(true);
    return Relatar(LerVerificando([&] { mensagens.Carregar(); }, problemas));
}

void MostrarTema(const ITemaPtr &tema, const QDate &data)
{
    Escrever(QStringLiteral("Tema %1 - %2").arg(tema->Id()).arg(tema->Nome()));
    for (const IDataComemorativaPtr &d : *tema->DatasComemorativas())
        Escrever(QStringLiteral("  %1 %2: de %3 a %4, imagem %5")
                     .arg(d->Data().toString(QStringLiteral("dd/MM/yyyy")), d->Descricao(),
                          d->DataInicio().toString(QStringLiteral("dd/MM/yyyy")),
                          d->DataFim().toString(QStringLiteral("dd/MM/yyyy")), DescreverImagem(d->Imagem())));
    // The cast gives null when no commemorative date matches, which prints "nenhuma data".
    const auto hoje = std::dynamic_pointer_cast<IDataComemorativa>(tema->Hoje(data));
    Escrever(QStringLiteral("  Em %1: %2")
                 .arg(data.toString(QStringLiteral("dd/MM/yyyy")), hoje ? hoje->Descricao() : QStringLiteral("nenhuma data")));
}

int MostrarTemas(QStringList args)
{
    const QString textoData = Opcao(args, QStringLiteral("--date"));
    // Without --date the themes are shown for today.
    QDate data = QDate::currentDate();
    if (!textoData.isEmpty()) {
        data = QDate::fromString(textoData, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw UsoIncorreto(QStringLiteral("data inválida (dd/mm/aaaa): ") + textoData);
    }
    const QString arquivo = Pacote(args, QStringLiteral("temas.kvi"));
    TPastaTrabalhoCli pasta;
    // The lambda captures the date by value, so the package's notion of today is the chosen date.
    TTemas temas([data] { return data; }, arquivo, arquivo.isEmpty() ? QString() : pasta.Arquivo(QStringLiteral("temas")));
    if (!QFileInfo(temas.Arquivo()).isFile())
        throw FalhaComando(QStringLiteral("arquivo não encontrado: %1").arg(temas.Arquivo()));
    temas.DefinirProblema([](const QString &p) { EscreverErro(QStringLiteral("Aviso: ") + p); });
    temas.Carregar();
    Escrever(QStringLiteral("Pacote: ") + temas.Arquivo());
    for (const ITemaPtr &tema : temas)
        MostrarTema(tema, data);
    Escrever(QStringLiteral("%1 tema(s)").arg(temas.Quantidade()));
    return 0;
}

int VerificarTemas(const QStringList &args)
{
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o arquivo temas.kvi"));
    const QString arquivo = Pacote(args, QStringLiteral("temas.kvi"));
    TPastaTrabalhoCli pasta;
    // check passes an empty date source, since nothing is shown for a particular day.
    TTemas temas({}, arquivo, pasta.Arquivo(QStringLiteral("temas")));
    QStringList problemas;
    temas.DefinirProblema([&](const QString &p) { problemas << p; });
    temas.DefinirVerificacao(true);
    LerVerificando([&] {
        temas.Carregar();
        // The missing base theme is added as a problem only when Carregar returned, because it
        // sits in the same guarded block.
        if (!temas.Tema(0))
            problemas << QStringLiteral("Nenhum tema base (id 0): nenhuma data é compartilhada.");
    }, problemas);
    return Relatar(problemas);
}

} // namespace

int ComandoMensagens(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe a operação (show ou check)"));
    // takeFirst removes the operation, so show and check see only their own arguments.
    const QString operacao = args.takeFirst();
    if (operacao == QLatin1String("show"))
        return MostrarMensagens(args);
    if (operacao == QLatin1String("check"))
        return VerificarMensagens(args);
    throw UsoIncorreto(QStringLiteral("operação desconhecida: ") + operacao);
}

int ComandoTemas(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe a operação (show ou check)"));
    // Same dispatch as for messages: the operation is removed and the rest goes to show or check.
    const QString operacao = args.takeFirst();
    if (operacao == QLatin1String("show"))
        return MostrarTemas(args);
    if (operacao == QLatin1String("check"))
        return VerificarTemas(args);
    throw UsoIncorreto(QStringLiteral("operação desconhecida: ") + operacao);
}
