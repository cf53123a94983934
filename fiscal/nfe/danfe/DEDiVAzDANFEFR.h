#pragma once
// The two print components the program uses: TDEDiVAzDANFEFR prints the DANFE of an NF-e and
// TDEDiVAzDANFCEFR the DANFC-e of an NFC-e (on whatever page its template defines, a receipt roll or
// A4); both print events and voided ranges and export any of them to PDF through their data module.

#include "fiscal/nfe/danfe/DEDiVAzDANFEClass.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFRDM.h"

#include <memory>
#include <string>

// What both components do alike over their option class: own the data module and hand it every
// print, leaving the exported file in ArquivoPDF().
template <class TOpcoes>
class TDEDiVAzFRComponente : public TOpcoes {
public:
    explicit TDEDiVAzFRComponente(report::IReportService* servico)
        : TOpcoes(servico), m_modulo(std::make_unique<TDEDiVAzFRClass>(this))
    {
    }
    bool IndiceDeUm() const override { return true; }

    // The data module, whose settings (FastFile, FastFileEvento, FastFileInutilizacao, PrintMode,
    // PrintOnSheet, the preview and PDF options, ThreadSafe) are this component's.
    TDEDiVAzFRClass& Modulo() noexcept { return *m_modulo; }
    const report::TReportJob* PreparedReport() { return m_modulo->GetPreparedReport(); }
    const report::TReportJob* PreparedReportEvento() { return m_modulo->GetPreparedReportEvento(); }
    const report::TReportJob* PreparedReportInutilizacao() { return m_modulo->GetPreparedReportInutilizacao(); }

    void ImprimirDANFE(const TNFe* nfe) override { m_modulo->ImprimirDANFE(nfe); }
    void ImprimirDANFEResumido(const TNFe* nfe) override { m_modulo->ImprimirDANFEResumido(nfe); }
    // One PDF: of the document, or of what the index selects (every invoice at 0 or below).
    void ImprimirDANFEPDF(const TNFe* nfe) override
    {
        m_modulo->ImprimirDANFEPDF(nfe);
        Exportado();
    }
    void ImprimirDANFEPDF(std::string& destino, const TNFe* nfe) override { m_modulo->ImprimirDANFEPDF(nfe, &destino); }
    void ImprimirEVENTO(const TNFe* nfe) override { m_modulo->ImprimirEVENTO(nfe); }
    void ImprimirEVENTOPDF(const TNFe* nfe) override
    {
        m_modulo->ImprimirEVENTOPDF(nfe);
        Exportado();
    }
    void ImprimirEVENTOPDF(std::string& destino, const TNFe* nfe) override { m_modulo->ImprimirEVENTOPDF(nfe, &destino); }
    void ImprimirINUTILIZACAO(const TNFe* nfe) override { m_modulo->ImprimirINUTILIZACAO(nfe); }
    void ImprimirINUTILIZACAOPDF(const TNFe* nfe) override
    {
        m_modulo->ImprimirINUTILIZACAOPDF(nfe);
        Exportado();
    }
    void ImprimirINUTILIZACAOPDF(std::string& destino, const TNFe* nfe) override
    {
        m_modulo->ImprimirINUTILIZACAOPDF(nfe, &destino);
    }

protected:
    // ArquivoPDF() := the file the module's export left (empty after a failed preparation).
    void Exportado() { this->AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName); }
    std::unique_ptr<TDEDiVAzFRClass> m_modulo;
};

class TDEDiVAzDANFEFR : public TDEDiVAzFRComponente<TDEDiVAzDANFEClass> {
public:
    explicit TDEDiVAzDANFEFR(report::IReportService* servico = nullptr) : TDEDiVAzFRComponente(servico) {}
    std::string NomeClasse() const override { return "TDEDiVAzDANFEFR"; }

    int EspessuraBorda = 1;
    // Appended to Parametros Mensagem0.
    std::string MarcaDaguaMSG;

    using TDEDiVAzFRComponente::ImprimirDANFEPDF;
    using TDEDiVAzFRComponente::ImprimirEVENTOPDF;
    // With a document its PDF; without, one PDF per invoice of the NF-e component (ArquivoPDF names
    // the last).
    void ImprimirDANFEPDF(const TNFe* nfe) override;
    // Each event of the component's event list in turn (only the first with a document).
    void ImprimirEVENTO(const TNFe* nfe) override;
    // One PDF per event; the event index is 0 afterwards.
    void ImprimirEVENTOPDF(const TNFe* nfe) override;
};

class TDEDiVAzDANFCEFR : public TDEDiVAzFRComponente<TDEDiVAzDANFCEClass> {
public:
    explicit TDEDiVAzDANFCEFR(report::IReportService* servico = nullptr) : TDEDiVAzFRComponente(servico) {}
    std::string NomeClasse() const override { return "TDEDiVAzDANFCEFR"; }
};
