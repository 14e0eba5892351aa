/*
 * Asks for a format and a path, then has the rows written as a spreadsheet or the report as a PDF.
 * The caller supplies the suggested name, the row function and the report before Execute(). The
 * path field is the only place the file name is kept: the format choice rewrites its extension,
 * the file dialog replaces it, and ok() reads it. A failed or declined export leaves the screen
 * open with the path intact.
 */
#include "TF_Exportar.h"

#include "RelatorioBandas.h"
#include "db/Error.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/RadioGroup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace desossa::reports {

namespace {

const QString kXlsx = QStringLiteral(".xlsx");
const QString kPdf = QStringLiteral(".pdf");

} // namespace

TF_Exportar::TF_Exportar(QWidget* parent)
    : ui::TFilter5(parent)
    , m_formato(new ui::RadioGroup(this))
    , m_rotuloArquivo(new QLabel(this))
    , m_arquivo(new QLineEdit(this))
    , m_procura(new QPushButton(this)) {
    setObjectName(QStringLiteral("F_Exportar"));
    m_formato->setObjectName(QStringLiteral("rgFormato"));
    m_arquivo->setObjectName(QStringLiteral("edArquivo"));
    m_procura->setObjectName(QStringLiteral("btnProcurar"));
    // Keeps Enter in the path field from pressing the browse button.
    m_procura->setAutoDefault(false);
    body()->addWidget(m_formato);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_rotuloArquivo);
    linha->addWidget(m_arquivo, 1);
    linha->addWidget(m_procura);
    body()->addLayout(linha);
    retranslateUi();
    m_formato->setItemIndex(0);
    // Connected after the initial selection, so setting index 0 does not trigger an extension
    // change.
    ui::connectGuarded(m_formato, &ui::RadioGroup::itemIndexChanged, this,
                       [this](int) { trocaExtensao(); });
    ui::connectGuarded(m_procura, &QPushButton::clicked, this, [this] { procura(); });
    resize(520, 180);
}

void TF_Exportar::retranslateUi() {
    ui::TFilter5::retranslateUi();
    setWindowTitle(tr("Exportar"));
    m_formato->setTitle(tr("Formato"));
    m_formato->setItems({tr("&Planilha (xlsx)"), tr("P&DF")});
    m_rotuloArquivo->setText(tr("Arquivo:"));
    m_procura->setText(QStringLiteral("..."));
    m_procura->setToolTip(tr("Escolher o arquivo"));
}

// The extension follows the format selected at the time of the call. The home folder stands in
// when the documents folder is unknown or does not exist.
void TF_Exportar::setNomeSugerido(const QString& nome) {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    m_arquivo->setText(QDir(pasta).filePath(nome + (pdf() ? kPdf : kXlsx)));
}

bool TF_Exportar::pdf() const {
    return m_formato->itemIndex() == 1;
}

QString TF_Exportar::caminho() const {
    return m_arquivo->text().trimmed();
}

void TF_Exportar::trocaExtensao() {
    QString atual = caminho();
    if (atual.isEmpty())
        return;
    // Drops a known extension before adding the new one: switching to PDF turns "pesagens.XLSX"
    // into "pesagens.pdf". Other endings are kept, so "pesagens.v2" becomes "pesagens.v2.pdf".
    for (const QString& ext : {kXlsx, kPdf})
        if (atual.endsWith(ext, Qt::CaseInsensitive))
            atual.chop(ext.size());
    m_arquivo->setText(atual + (pdf() ? kPdf : kXlsx));
}

void TF_Exportar::procura() {
    QFileDialog dialogo(this, windowTitle(), caminho(),
                        pdf() ? tr("PDF (*.pdf)") : tr("Planilha (*.xlsx)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question is this screen's own.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    ui::DialogRequest pedido;
    pedido.window = QStringLiteral("QFileDialog");
    pedido.kind = ui::DialogKind::Window;
    pedido.caption = windowTitle();
    // Cancelling keeps the path already typed. A name chosen without an extension is accepted as
    // it is, since ok() completes it.
    if (ui::dialogs().exec(dialogo, pedido) == QDialog::Accepted
        && !dialogo.selectedFiles().isEmpty())
        m_arquivo->setText(dialogo.selectedFiles().constFirst());
}

int TF_Exportar::Execute() {
    ui::DialogRequest pedido;
    pedido.window = QStringLiteral("TF_Exportar");
    pedido.kind = ui::DialogKind::Window;
    pedido.caption = windowTitle();
    return ui::dialogs().exec(*this, pedido);
}

// The extension is completed on a local copy, before the export, so the existence check and the
// writing see the final name. The screen closes only when the export returns true.
void TF_Exportar::ok() {
    QString arquivo = caminho();
    if (arquivo.isEmpty()) {
        ui::showWarning(
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        m_arquivo->setFocus();
        return;
    }
    const QString extensao = pdf() ? kPdf : kXlsx;
    if (!arquivo.endsWith(extensao, Qt::CaseInsensitive))
        arquivo += extensao;
    if (pdf() ? exportaPdf(arquivo) : exportaPlanilha(arquivo))
        done(ui::mrOk);
}

bool TF_Exportar::exportaPlanilha(const QString& arquivo) {
    if (!m_planilha)
        return false;
    try {
        // The rows are built here, on each attempt, and inside the try, so an Error raised while
        // building them is shown in the same way as one from writing.
        gravaPlanilha(m_planilha(), arquivo);
    } catch (const Error& e) {
        // The operator may pick another folder and try again.
        ui::showError(e.text());
        return false;
    }
    // The file is already written, so neither the answer nor a failure to open it changes the
    // result.
    if (ui::askYesNo(tr("Exportação concluída!") + QLatin1Char('\n')
                     + tr("Deseja abrir a planilha?")))
        abreArquivo(arquivo);
    return true;
}

bool TF_Exportar::exportaPdf(const QString& arquivo) {
    if (!m_relatorio)
        return false;
    // Declining returns false, which keeps the screen open for another name.
    if (QFileInfo::exists(arquivo)
        && !ui::askYesNo(tr("O Arquivo informado já existe.") + QLatin1Char('\n')
                         + tr("Deseja sobrescrever o arquivo existente?")))
        return false;
    try {
        gravaPdf(*m_relatorio, arquivo);
    } catch (const Error& e) {
        ui::showError(e.text());
        return false;
    }
    ui::showInformation(tr("Relatório exportado com sucesso"));
    return true;
}

} // namespace desossa::reports
