/*
 * Builds the built-in catalogue tables once, from a constant product table plus the hub's own
 * rows, and hands them out read-only or as a copy. Montar walks kProdutos in order and turns each
 * entry into a system row, its window rows and, when it names a cloud application, a cloud row. It
 * then appends fixed database, registry, start-up file, customer table and licence rows.
 * CatalogoPadrao keeps the result in a function-local static; CopiarCatalogoPadrao fills database
 * passwords, and only in the caller's copy.
 */
#include "systems/catalogo_padrao.h"

#include "foundation/settings/configuracoes.h"
#include "systems/sistemas_especiais.h"

namespace {

// Every cloud row gets this same server, port and domain, and every database row the same user and
// port, so changing one value changes all rows.
const QString kServidorNuvem = QStringLiteral("nuvem.kavelin.com.br");
const QString kDominioNuvem = QStringLiteral("KAVELIN");
const QString kUsuarioBanco = QStringLiteral("SYSDBA");
constexpr int32_t kPortaNuvem = 3389;
constexpr int32_t kPortaFirebird = 3050;

// One product's system row in compact form, with UTF-8 strings that T turns into QString. A null
// aplicacaoNuvem gives the product no cloud window and no cloud row.
struct Produto
{
    int32_t codigo;
    const char *rotulo;
    TPlataforma plataforma;
    const char *descricao;
    int32_t indice;
    const char *pasta;
    const char *executavel;
    bool inclusaoAutomatica;
    const char *nomeDownload;
    const char *grupoAtualizacao;
    const char *aplicacaoNuvem; // cloud defaults for this code; nullptr: none
};

// clang-format off
const Produto kProdutos[] = {
    {1, "KVDPessoal", ptWindows, "Departamento Pessoal", 0, "KVDPessoal", "KVDPessoal.exe", false, "KVDPessoalWindows-WINDOWS", "", "KVDPessoal"},
    {2, "KVFiscal", ptWindows, "Escrita Fiscal", 1, "KVFiscal", "KVFiscal.exe", false, "KVEscritaWindows-WINDOWS", "Escrita", "KVFiscal"},
    {3, "KVContábil", ptWindows, "Contabilidade", 2, "KVContabil", "KVContabil.exe", false, "KVEscritaWindows-WINDOWS", "Escrita", "KVContabil"},
    {4, "KVPatrimônio", ptWindows, "Controle Patrimonial", 3, "KVPatrimonio", "KVPatrimonio.exe", false, "KVPatrimonioWindows-WINDOWS", "", "KVPatrimonio"},
    {5, "KVHonorários", ptWindows, "Honorários e Cobrança", 4, "KVHonorarios", "KVHonorarios.exe", false, "KVHonorariosWindows-WINDOWS", "", "KVHonorarios"},
    {6, "KVProtocolo", ptWindows, "Protocolo de Documentos", 5, "KVProtocolo", "KVProtocolo.exe", false, "KVProtocoloWindows-WINDOWS", "", "KVProtocolo"},
    {7, "KVLalur", ptDOS, "Livro de Apuração do Lucro Real", 6, "KVLalur", "KVLALUR.EXE", false, "KVLalurDOS-DOS", "", nullptr},
    {8, "DeDodoz", ptNuvem, "Portal de Documentos DeDodoz", 7, "DeDodoz", "DeDodoz.exe", false, "", "", "DeDodoz"},
    {9, "KVPortal", ptWindows, "Portal do Cliente", 8, "KVPortal", "KVPortal.exe", true, "KVPortalWindows-WINDOWS", "", nullptr},
    {12, "KVAgenda", ptWeb, "Agenda de Obrigações", 9, "KVAgenda", "KVAgenda.exe", false, "KVAgendaWeb-WEB", "", nullptr},
    {114, "KVXML", ptWindows, "Importador de XML", 10, "KVXML", "KVXML.exe", false, "KVXMLWindows-WINDOWS", "", nullptr},
};
// clang-format on

QString T(const char *texto) { return QString::fromUtf8(texto); }

// Built apart from kProdutos, so the static in DadosSistemaPadraoKVTrivenor and the row inside the
// catalogue come from the same values. Unlike the products, it has IndiceImagem -1 and no update
// group.
TDadosSistema LinhaKVTrivenor()
{
    TDadosSistema s;
    s.CodigoSistema = kCodigoKVTrivenor;
    s.Rotulo = QStringLiteral("KVTrivenor");
    s.Plataforma = ptWindows;
    s.Descricao = QStringLiteral("KVTrivenor");
    s.IndiceImagem = -1;
    s.Pasta = QStringLiteral("KVTrivenor");
    s.Executavel = QStringLiteral("KVTrivenor.exe");
    s.InclusaoAutomatica = true;
    s.NomeDownload = QStringLiteral("TrivenorWindows-WINDOWS");
    return s;
}

// Atualizacao true marks an installer's window rather than the system's own;
// ClasseJanelaKVTrivenor skips such rows.
TDadosJanelaSistema Janela(int32_t codigo, const QString &classe, const QString &titulo, TPlataforma plataforma,
                           bool atualizacao = false)
{
    TDadosJanelaSistema j;
    j.CodigoSistema = codigo;
    j.Classe = classe;
    j.Titulo = titulo;
    j.Plataforma = plataforma;
    j.Atualizacao = atualizacao;
    return j;
}

// FiltroBackup is the backup name with its last extension cut off, plus "*.bck": "Dados.bck" gives
// "Dados*.bck". A name without a dot is kept whole by QString::left(-1), so "Dados" also gives
// "Dados*.bck". The password stays empty here.
TDadosBanco Banco(int32_t codigo, const QString &rotulo, const QString &nome, const QString &backup,
                  TGerenciadorBD gerenciador, const QString &grupo = QString())
{
    TDadosBanco b;
    b.CodigoSistema = codigo;
    b.Rotulo = rotulo;
    b.NomeBanco = nome;
    b.NomeBackup = backup;
    b.PortaPadrao = kPortaFirebird;
    b.Usuario = kUsuarioBanco;
    b.GerenciadorBD = gerenciador;
    b.Grupo = grupo;
    b.FiltroBackup = backup.left(backup.lastIndexOf(u'.')) + QStringLiteral("*.bck");
    return b;
}

// Only the key below the maker's key varies per system; the value names inside it are the same for
// every registry row.
TDadosChaveRegistro Registro(int32_t codigo, const QString &nomeBanco, const QString &sistema)
{
    TDadosChaveRegistro r;
    r.CodigoSistema = codigo;
    r.NomeBanco = nomeBanco;
    r.Principal = sistema; // the key below the maker's registry key
    r.CaminhoBanco = QStringLiteral("CaminhoBanco");
    r.Porta = QStringLiteral("Porta");
    r.Servidor = QStringLiteral("Servidor");
    r.SistemaOperacional = QStringLiteral("SistemaOperacional");
    r.TamanhoBackup = QStringLiteral("TamanhoBackup");
    return r;
}

// The start-up file is named after the folder: for "Abc", the file "Abc.ini" in directory "Abc",
// read from section "Banco".
TDadosArquivoInicializacao Inicializacao(int32_t codigo, const QString &nomeBanco, const QString &sistema)
{
    TDadosArquivoInicializacao a;
    a.CodigoSistema = codigo;
    a.NomeBanco = nomeBanco;
    a.Diretorio = sistema;
    a.NomeArquivo = sistema + QStringLiteral(".ini");
    a.SecaoParametros = QStringLiteral("Banco");
    a.ParametroCaminhoBanco = QStringLiteral("Caminho");
    a.ParametroPorta = QStringLiteral("Porta");
    a.ParametroServidor = QStringLiteral("Servidor");
    a.ParametroSistemaOperacional = QStringLiteral("SistemaOperacional");
    a.ParametroTamanhoBackup = QStringLiteral("TamanhoBackup");
    return a;
}

// A system whose office table differs from the defaults passes all three names.
TDadosTabelaCliente TabelaCliente(int32_t codigo, const QString &nomeBanco, const QString &tabela = QStringLiteral("ESCRITORIO"),
                                  const QString &colunaCliente = QStringLiteral("CD_ESCRITORIO"),
                                  const QString &colunaPonto = QStringLiteral("CD_PONTOADICIONAL"))
{
    return {codigo, nomeBanco, tabela, colunaCliente, colunaPonto};
}

// The hub's own rows, as every catalogue gives them.
void AdicionarKVTrivenor(TTabelasCatalogo &t)
{
    const QString classe = QStringLiteral("TApplication");
    t.Sistemas.push_back(LinhaKVTrivenor());
    t.Janelas.push_back(Janela(kCodigoKVTrivenor, classe, QStringLiteral("KVTrivenor"), ptWindows));
    t.Janelas.push_back(Janela(kCodigoKVTrivenor, classe, QStringLiteral("KV Trivenor"), ptWindows));
    t.Janelas.push_back(Janela(kCodigoKVTrivenor, classe, QStringLiteral("Instalador"), ptWindows, true));
}

TTabelasCatalogo Montar()
{
    TTabelasCatalogo t;
    const QString principal = QStringLiteral("Principal");
    const QString escrita = QStringLiteral("Escrita");

    bool hub = false;
    for (const Produto &p : kProdutos) {
        // Inserted once, before the first product with a larger code: with the hub at code 11, its
        // rows land between codes 9 and 12. The hub is only added when some product code exceeds
        // its own.
        if (!hub && p.codigo > kCodigoKVTrivenor) {
            AdicionarKVTrivenor(t);
            hub = true;
        }
        TDadosSistema s;
        s.CodigoSistema = p.codigo;
        s.Rotulo = T(p.rotulo);
        s.Plataforma = p.plataforma;
        s.Descricao = T(p.descricao);
        s.IndiceImagem = p.indice;
        s.Pasta = T(p.pasta);
        s.Executavel = T(p.executavel);
        s.InclusaoAutomatica = p.inclusaoAutomatica;
        s.NomeDownload = T(p.nomeDownload);
        s.GrupoAtualizacao = T(p.grupoAtualizacao);
        t.Sistemas.push_back(s);

        // How a running system is recognised: its main window on its own platform, its
        // installer for the Windows systems, its published application in the cloud.
        if (p.plataforma == ptDOS)
            t.Janelas.push_back(Janela(p.codigo, QStringLiteral("ConsoleWindowClass"), s.Rotulo, ptDOS));
        else if (p.plataforma != ptNuvem)
            t.Janelas.push_back(Janela(p.codigo, QStringLiteral("TfrmPrincipal") + s.Pasta, s.Rotulo, p.plataforma));
        // Windows products also get an installer row, with the same class and title as the hub's
        // installer row.
        if (p.plataforma == ptWindows)
            t.Janelas.push_back(
                Janela(p.codigo, QStringLiteral("TApplication"), QStringLiteral("Instalador"), ptWindows, true));
        // The title keeps {RazaoSocialCliente} and {ServidorRemoto} as literal placeholders; for
        // label "Abc" it reads "{RazaoSocialCliente} - Abc ({ServidorRemoto})".
        if (p.aplicacaoNuvem) {
            t.Janelas.push_back(Janela(p.codigo, QStringLiteral("kvnuvem"),
                                       QStringLiteral("{RazaoSocialCliente} - ") + s.Rotulo +
                                           QStringLiteral(" ({ServidorRemoto})"),
                                       ptNuvem));
            TDadosSistemaNuvem n;
            n.CodigoSistema = p.codigo;
            n.Servidor = kServidorNuvem;
            n.Porta = kPortaNuvem;
            n.Aplicacao = T(p.aplicacaoNuvem);
            n.Dominio = kDominioNuvem;
            t.SistemasNuvem.push_back(n);
        }
    }

    // A licence file that must sit beside the fees system's executable.
    t.ArquivosInstalacao.push_back({5, QStringLiteral("KVHonorarios.lic")});

    // Databases: the fiscal and accounting systems share one backup ("Escrita").
    t.Bancos.push_back(Banco(1, principal, QStringLiteral("KVDPESSOAL.FDB"), QStringLiteral("KVDPessoal.bck"), gbdFirebird_2_5));
    // Codes 2 and 4 keep their database location in the registry, and codes 3 and 5 in a start-up
    // file; codes 1 and 114 get neither.
    t.ChavesRegistro.push_back(Registro(2, QStringLiteral("KVFISCAL.FDB"), QStringLiteral("KVFiscal")));
    // Codes 2 and 3 pass the same group and backup name, and code 3 adds an auxiliary database to
    // that group. Code 4 alone uses the Firebird 1.5 manager.
    t.Bancos.push_back(Banco(2, principal, QStringLiteral("KVFISCAL.FDB"), QStringLiteral("KVEscrita.bck"), gbdFirebird_2_5, escrita));
    t.ArquivosInicializacao.push_back(Inicializacao(3, QStringLiteral("KVCONTABIL.FDB"), QStringLiteral("KVContabil")));
    t.Bancos.push_back(Banco(3, principal, QStringLiteral("KVCONTABIL.FDB"), QStringLiteral("KVEscrita.bck"), gbdFirebird_2_5, escrita));
    t.Bancos.push_back(Banco(3, QStringLiteral("Auxiliar"), QStringLiteral("KVCONTABILAUX.FDB"), QStringLiteral("KVEscrita.bck"), gbdFirebird_2_5, escrita));
    t.ChavesRegistro.push_back(Registro(4, QStringLiteral("KVPATRIMONIO.FDB"), QStringLiteral("KVPatrimonio")));
    t.Bancos.push_back(Banco(4, principal, QStringLiteral("KVPATRIMONIO.FDB"), QStringLiteral("KVPatrimonio.bck"), gbdFirebird_1_5));
    t.ArquivosInicializacao.push_back(Inicializacao(5, QStringLiteral("KVHONORARIOS.FDB"), QStringLiteral("KVHonorarios")));
    t.Bancos.push_back(Banco(5, principal, QStringLiteral("KVHONORARIOS.FDB"), QStringLiteral("KVHonorarios.bck"), gbdFirebird_2_5));
    // Where each main database keeps the office's registration (the customer search).
    t.TabelasCliente.push_back(TabelaCliente(1, QStringLiteral("KVDPESSOAL.FDB")));
    t.TabelasCliente.push_back(TabelaCliente(2, QStringLiteral("KVFISCAL.FDB")));
    t.TabelasCliente.push_back(TabelaCliente(3, QStringLiteral("KVCONTABIL.FDB")));
    // This system keeps the office data in another table and columns, so it overrides all three
    // defaults.
    t.TabelasCliente.push_back(TabelaCliente(4, QStringLiteral("KVPATRIMONIO.FDB"), QStringLiteral("PARAMETROS_ESCRITORIO"),
                                             QStringLiteral("CD_CLIENTE"), QStringLiteral("NR_PONTOADICIONAL")));
    t.TabelasCliente.push_back(TabelaCliente(5, QStringLiteral("KVHONORARIOS.FDB")));
    t.Bancos.push_back(Banco(114, principal, QStringLiteral("KVXML.FDB"), QStringLiteral("KVXML.bck"), gbdFirebird_2_5));
    return t;
}

} // namespace

// Built on the first call and kept for the process; C++ initialises the static once, even with
// concurrent first calls. Its database passwords stay empty.
const TTabelasCatalogo &CatalogoPadrao()
{
    static const TTabelasCatalogo tabelas = Montar();
    return tabelas;
}

// The whole static is copied, then every database row gets the settings' password, read once per
// call; the shared static is left unchanged.
void CopiarCatalogoPadrao(TTabelasCatalogo &Destino)
{
    Destino = CatalogoPadrao();
    const QString senha = Configuracoes().SenhaPadraoBancoDados();
    for (TDadosBanco &banco : Destino.Bancos)
        banco.Senha = senha;
}

const TDadosSistema &DadosSistemaPadraoKVTrivenor()
{
    static const TDadosSistema linha = LinhaKVTrivenor();
    return linha;
}

// Takes the first hub row on Windows that is not the installer's, which with the rows above is the
// TApplication class; it returns an empty string when no such row exists.
QString ClasseJanelaKVTrivenor()
{
    for (const TDadosJanelaSistema &janela : CatalogoPadrao().Janelas)
        if (janela.CodigoSistema == kCodigoKVTrivenor && janela.Plataforma == ptWindows && !janela.Atualizacao)
            return janela.Classe;
    return QString();
}
