#pragma once
// The business rules the authorities apply to an NF-e or NFC-e, checked locally before sending:
// each failed rule is one line of Erros with its rejection code and text.

#include "fiscal/nfe/model/NFe.h"

#include <string>

class TNFeValidarRegras {
public:
    // Checks `nfe` (not owned; it must outlive the check).
    explicit TNFeValidarRegras(const TNFe& nfe) : m_nfe(nfe) {}

    double VersaoDF = 4.00;                                         // the configured layout version
    TREVuTipoAmbiente Ambiente = TREVuTipoAmbiente::taHomologacao;  // the configured environment
    int tpEmis = 1;                                                 // the configured emission-form code
    int CodigoUF = 0;                                               // the authorising state's code
    std::string UF;                                                 // and its abbreviation
    // Empty when every rule passed; otherwise "Erro(s) nas Regras de negócios da NF-e: " + nNF and
    // one line per failure, in the order the rules run.
    std::string Erros;

    // Runs every rule at moment `agora` (the component's time); true when none failed.
    bool Validar(TDateTime agora);

private:
    // The sums of item values the total rules compare, and the marks gathered over the items.
    struct TSomas {
        Currency vTotTrib, vFrete, vSeg, vOutro, vDesc, vII, vIPI, vIPIDevol, vICMSDeson;
        Currency vPISServ, vCOFINSServ, vPISProd, vCOFINSProd;
        Currency vBC, vICMS, vBCST, vST, vFCP, vFCPST, vFCPSTRet, vICMSMonoReten, vPISST, vCOFINSST, vProd;
        bool faturamentoDireto = false, cfop3 = false, combOutraUF = false;
    };
    void Falha(const std::string& msg);
    void FalhaItem(const std::string& msg, int nItem);
    void Gerais();
    void NFe55();
    void NFCe65();
    void Comuns();
    void Itens(TSomas& s);
    void Item(const TDetCollectionItem& det, TSomas& s);
    void Totais(const TSomas& s);
    void Pagamentos();
    const TNFe& m_nfe;
    TDateTime m_agora;
};
