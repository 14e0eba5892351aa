#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace desossa::db {
class Database;
}
namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

// The printer graphics (logos, inspection stamps) the label layouts need,
// kept in the database as printer files grouped in packages, sent to the
// label printer from the station.

// The layouts the station is about to print (scratch list 99): the order's
// destination label, the layouts of the materials weighed in the order, the
// line's entry label.
void listaLayoutsUsados(production::station::Estacao& estacao);

struct PacoteGrf {
    bool selecionado = false;
    qlonglong id = 0;
    QString descricao;
};
struct LayoutUsado {
    qlonglong id = 0;
    QString descricao;
};
struct ArquivoGrf {
    bool selecionado = true;
    qlonglong id = 0;
    QString nome;
    QString pacote;
    QString status;
};

// The packages and the layouts in use, the packages those layouts need
// chosen at first.
class PacotesGrf {
public:
    explicit PacotesGrf(db::Database& db);

    void abre();
    std::vector<PacoteGrf>& pacotes() { return m_pacotes; }
    const std::vector<LayoutUsado>& layouts() const { return m_layouts; }

    void selecionaTodos();
    void desmarcaTodos();
    void inverteSelecao();

    // The files of the chosen packages (scratch list 1), every one chosen.
    std::vector<ArquivoGrf> arquivosEscolhidos();
    // The screen closes: the list of layouts in use goes.
    void sai();

private:
    db::Database& m_db;
    std::vector<PacoteGrf> m_pacotes;
    std::vector<LayoutUsado> m_layouts;
};

// Sends the chosen files to a port, each file's contents exactly as stored,
// one sending logged per file sent. A file that fails is logged and counted,
// and the next one is sent.
class EnvioGrf {
    Q_DECLARE_TR_FUNCTIONS(desossa::labels::TF_ImpressaoEtiquetaInternaGRF_Enviar)

public:
    EnvioGrf(db::Database& db, QString porta, QString estacao);

    // Called for each chosen file when the port cannot take graphics.
    std::function<void(const QString&)> portaInvalida;

    // The failures; the log lines go to `log`, each file's status and choice
    // are updated.
    int envia(std::vector<ArquivoGrf>& arquivos, QStringList& log);

private:
    void enviaArquivo(const ArquivoGrf& arquivo);
    void registra(const ArquivoGrf& arquivo);

    db::Database& m_db;
    const QString m_porta;
    const QString m_estacao;
};

} // namespace desossa::labels
