/*
 * Reads what a restore needs to know of a database's current state by attaching to it, and tells a
 * missing file apart from other server errors. LerEstadoBanco connects, reads the size,
 * disconnects and counts attached users. On an EFirebird error it asks ArquivoAusente whether the
 * failure means the file is absent. If so, the error becomes a state with Ausente set; otherwise
 * it is raised again.
 */
#include "backup/estado_banco_restauracao.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/tamanho_banco_firebird.h"

#include <QFileInfo>

namespace {

constexpr qint64 ErroEntradaSaida = 335544344; // I/O error during "open" operation
constexpr qint64 ErroAbertura = 335544734;     // error while trying to open file

} // namespace

bool ArquivoAusente(const EFirebird &Erro, const IBancoDados &Banco)
{
    // Both codes must be present on the same error; an error carrying only one of them is not
    // treated as a missing file.
    if (!Erro.PossuiCodigo(ErroEntradaSaida) || !Erro.PossuiCodigo(ErroAbertura))
        return false;
    // The operating system's reason, as a Linux or a Windows server words it.
    static const char *const semArquivo[] = {"No such file or directory", "cannot find the file",
                                             "não pode encontrar o arquivo"};
    bool falta = false;
    for (const char *texto : semArquivo)
        falta = falta || Erro.Message().contains(QString::fromUtf8(texto), Qt::CaseInsensitive);
    // A remote server's wording is taken as it is, but for a server on this machine the file must
    // also be absent locally.
    return falta && (Banco.Servidor()->Remoto() || !QFileInfo::exists(Banco.CaminhoArquivo()));
}

TEstadoBancoRestauracao LerEstadoBanco(IBancoDados &Banco)
{
    TEstadoBancoRestauracao estado;
    try {
        TConexaoFirebird conexao(Banco.Conexao().Dados());
        conexao.Conectar();
        estado.Tamanho = TamanhoBancoFirebird(conexao);
        conexao.Desconectar();
        estado.Usuarios = Banco.UsuariosConectados()->Quantidade();
    } catch (const EFirebird &e) {
        if (!ArquivoAusente(e, Banco))
            throw;
        // Clears any field filled before the failure, so Tamanho is back to -1 and Usuarios to 0,
        // with only Ausente set.
        estado = {};
        estado.Ausente = true;
    }
    return estado;
}
