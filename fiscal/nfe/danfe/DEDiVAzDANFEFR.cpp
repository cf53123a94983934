#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/nfe/component/DEDiVAz.h"

TDEDiVAzDANFEFR::TDEDiVAzDANFEFR(report::IReportService* servico)
    : TDEDiVAzDANFEClass(servico), m_modulo(std::make_unique<TDEDiVAzFRClass>(this))
{
}

void TDEDiVAzDANFEFR::ImprimirDANFE(const TNFe* nfe) { m_modulo->ImprimirDANFE(nfe); }
void TDEDiVAzDANFEFR::ImprimirDANFEResumido(const TNFe* nfe) { m_modulo->ImprimirDANFEResumido(nfe); }

void TDEDiVAzDANFEFR::ImprimirDANFEPDF(const TNFe* nfe)
{
    if (nfe) {
        m_modulo->ImprimirDANFEPDF(nfe);
        AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
        return;
    }
    const int total = DEDiVAz() ? DEDiVAz()->NotasFiscais.Count() : 0;
    for (int n = 1; n <= total; ++n) {
        FIndexImpressaoIndividual = n;
        m_modulo->ImprimirDANFEPDF(nullptr);
        AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
    }
}

void TDEDiVAzDANFEFR::ImprimirDANFEPDF(std::string& destino, const TNFe* nfe) { m_modulo->ImprimirDANFEPDF(nfe, &destino); }

void TDEDiVAzDANFEFR::ImprimirEVENTO(const TNFe* nfe)
{
    FIndexImpressaoIndividual = -2;
    if (nfe) {
        FIndexImpressaoEventosIndividual = 1;
        m_modulo->ImprimirEVENTO(nfe);
        AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
        return;
    }
    const int total = DEDiVAz() ? DEDiVAz()->EventoNFe.Evento.Count() : 0;
    for (int n = 1; n <= total; ++n) {
        FIndexImpressaoEventosIndividual = n;
        m_modulo->ImprimirEVENTO(nullptr);
        AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
    }
}

void TDEDiVAzDANFEFR::ImprimirEVENTOPDF(const TNFe* nfe)
{
    FIndexImpressaoIndividual = -1;
    if (nfe) {
        FIndexImpressaoEventosIndividual = 1;
        m_modulo->ImprimirEVENTOPDF(nfe);
        AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
    } else {
        const int total = DEDiVAz() ? DEDiVAz()->EventoNFe.Evento.Count() : 0;
        for (int n = 1; n <= total; ++n) {
            FIndexImpressaoEventosIndividual = n;
            m_modulo->ImprimirEVENTOPDF(nullptr);
            AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
        }
    }
    FIndexImpressaoEventosIndividual = 0;
}

void TDEDiVAzDANFEFR::ImprimirEVENTOPDF(std::string& destino, const TNFe* nfe) { m_modulo->ImprimirEVENTOPDF(nfe, &destino); }
void TDEDiVAzDANFEFR::ImprimirINUTILIZACAO(const TNFe* nfe) { m_modulo->ImprimirINUTILIZACAO(nfe); }

void TDEDiVAzDANFEFR::ImprimirINUTILIZACAOPDF(const TNFe* nfe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(nfe);
    AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
}

void TDEDiVAzDANFEFR::ImprimirINUTILIZACAOPDF(std::string& destino, const TNFe* nfe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(nfe, &destino);
}

TDEDiVAzDANFCEFR::TDEDiVAzDANFCEFR(report::IReportService* servico)
    : TDEDiVAzDANFCEClass(servico), m_modulo(std::make_unique<TDEDiVAzFRClass>(this))
{
}

void TDEDiVAzDANFCEFR::ImprimirDANFE(const TNFe* nfe) { m_modulo->ImprimirDANFE(nfe); }
void TDEDiVAzDANFCEFR::ImprimirDANFEResumido(const TNFe* nfe) { m_modulo->ImprimirDANFEResumido(nfe); }

void TDEDiVAzDANFCEFR::ImprimirDANFEPDF(const TNFe* nfe)
{
    m_modulo->ImprimirDANFEPDF(nfe);
    AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
}

void TDEDiVAzDANFCEFR::ImprimirDANFEPDF(std::string& destino, const TNFe* nfe) { m_modulo->ImprimirDANFEPDF(nfe, &destino); }
void TDEDiVAzDANFCEFR::ImprimirEVENTO(const TNFe* nfe) { m_modulo->ImprimirEVENTO(nfe); }

void TDEDiVAzDANFCEFR::ImprimirEVENTOPDF(const TNFe* nfe)
{
    m_modulo->ImprimirEVENTOPDF(nfe);
    AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
}

void TDEDiVAzDANFCEFR::ImprimirEVENTOPDF(std::string& destino, const TNFe* nfe) { m_modulo->ImprimirEVENTOPDF(nfe, &destino); }
void TDEDiVAzDANFCEFR::ImprimirINUTILIZACAO(const TNFe* nfe) { m_modulo->ImprimirINUTILIZACAO(nfe); }

void TDEDiVAzDANFCEFR::ImprimirINUTILIZACAOPDF(const TNFe* nfe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(nfe);
    AtribuirArquivoPDF(m_modulo->frxPDFExport.FileName);
}

void TDEDiVAzDANFCEFR::ImprimirINUTILIZACAOPDF(std::string& destino, const TNFe* nfe)
{
    m_modulo->ImprimirINUTILIZACAOPDF(nfe, &destino);
}
