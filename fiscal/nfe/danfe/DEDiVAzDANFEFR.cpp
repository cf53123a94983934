#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/nfe/component/DEDiVAz.h"

void TDEDiVAzDANFEFR::ImprimirDANFEPDF(const TNFe* nfe)
{
    if (nfe) {
        TDEDiVAzFRComponente::ImprimirDANFEPDF(nfe);
        return;
    }
    const int total = DEDiVAz() ? DEDiVAz()->NotasFiscais.Count() : 0;
    for (int n = 1; n <= total; ++n) {
        FIndexImpressaoIndividual = n;
        TDEDiVAzFRComponente::ImprimirDANFEPDF(nullptr);
    }
}

void TDEDiVAzDANFEFR::ImprimirEVENTO(const TNFe* nfe)
{
    FIndexImpressaoIndividual = -2;
    const int total = nfe ? 1 : DEDiVAz() ? DEDiVAz()->EventoNFe.Evento.Count() : 0;
    for (int n = 1; n <= total; ++n) {
        FIndexImpressaoEventosIndividual = n;
        m_modulo->ImprimirEVENTO(nfe);
        Exportado();
    }
}

void TDEDiVAzDANFEFR::ImprimirEVENTOPDF(const TNFe* nfe)
{
    FIndexImpressaoIndividual = -1;
    const int total = nfe ? 1 : DEDiVAz() ? DEDiVAz()->EventoNFe.Evento.Count() : 0;
    for (int n = 1; n <= total; ++n) {
        FIndexImpressaoEventosIndividual = n;
        TDEDiVAzFRComponente::ImprimirEVENTOPDF(nfe);
    }
    FIndexImpressaoEventosIndividual = 0;
}
