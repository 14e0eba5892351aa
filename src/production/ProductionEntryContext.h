#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace desossa::production {

// The production stops the station reports to, while stops are controlled.
class Paradas {
public:
    virtual ~Paradas() = default;
    // The order the station works on.
    virtual void setIdTabelaPCP(const QVariant& idTabelaPcp) = 0;
    // A stop starts now.
    virtual void ativaParadaProducao() = 0;
    // The operator works (a weighing confirmed): idleness is counted anew.
    virtual void atividade() = 0;
};

// What the weighing station reads from the production-entry list while it is
// open: the chosen order, its line, the company and station parameters, the
// date and who this station is. The station only moves the list's current
// order (when the operator picks another order of the OP table).
class ProductionEntryContext {
public:
    virtual ~ProductionEntryContext() = default;

    // Fields of the current rows; a null QVariant when there is no row.
    virtual QVariant ordem(QStringView field) const = 0;
    virtual QVariant linha(QStringView field) const = 0;
    virtual QVariant parametros(QStringView field) const = 0;
    virtual QVariant parametroBalanca(QStringView field) const = 0;

    virtual QDate data() const = 0;
    virtual QString NomeTerminal() const = 0;
    virtual QString AliasTerminal() const = 0;
    virtual int LocalProducao() const = 0;
    virtual bool UsandoLocalProducao() const = 0;
    virtual bool parametro_balanca() const = 0;
    virtual double numero_decimais() const = 0;
    // The process chosen on the list; 0 for any.
    virtual QVariant processo() const = 0;
    // Makes the order the list's current row; false when the list lacks it.
    virtual bool selecionaOrdem(qlonglong idOrdemProducao) = 0;
    // The stops of this work station; nullptr when they are not controlled.
    virtual Paradas* paradas() const { return nullptr; }
};

} // namespace desossa::production
