#pragma once
// "restauracoes-incompletas.kvi" in the hub's data folder: the databases whose restore
// stopped after the server may have changed them. Such a database may hold part of an
// archive; it is kept shut down and is never brought on line by the hub until its safety
// copy was put back or a later restore of it succeeded (either removes its entry). The
// entry is written before the restore over the database starts, so a run that is killed
// leaves it too.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct TRestauracaoIncompleta
{
    QString Chave;          // the database's key
    QString Rotulo;         // its label
    QString Grupo;          // the backup group it was restored in
    QString Caminho;        // the database's file on its server
    QString CopiaSeguranca; // the safety copy on the server; empty when there is none
    QDateTime Data;         // when the restore started
};

class TRestauracoesIncompletas
{
public:
    // Caminho empty: the file in the hub's data folder.
    explicit TRestauracoesIncompletas(const QString &Caminho = {});
    // Every entry; a missing file has none. A damaged file raises.
    std::vector<TRestauracaoIncompleta> Todas() const;
    // The entry of that database key (letter case ignored).
    std::optional<TRestauracaoIncompleta> PorChave(const QString &Chave) const;
    // Adds the entry, replacing one of the same key.
    void Marcar(const TRestauracaoIncompleta &Restauracao);
    void Desmarcar(const QString &Chave);

private:
    void Gravar(const std::vector<TRestauracaoIncompleta> &Lista) const;
    QString FCaminho;
};
