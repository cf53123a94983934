#pragma once
// The item groups of the NF-e writer: each det with its product group, taxes (ICMS for every CST and
// CSOSN, IPI, II, PIS, COFINS, ISSQN, DIFAL, IBS/CBS) and product-specific groups, and the totals of
// the tax reform. Used by TNFeXmlWriter, which owns the document, the options and the alert list.
// Like the frame, it never raises for a value: every broken rule is one alert line of the writer.

#include "fiscal/nfe/model/NFe.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <string_view>

class TNFeXmlWriter;

class TNFeXmlDetWriter {
public:
    explicit TNFeXmlDetWriter(TNFeXmlWriter& writer) : m_writer(writer) {}

    // Appends the det element of item `indice` (0-based position in NFe().Det) under infNFe; its
    // nItem attribute is the item's own Prod.nItem. When `det` is that item of the writer's
    // document, the model changes of the writing rules ("SEM GTIN", the homologation description,
    // IPI's "999") land in it; otherwise `det` is written from a copy. Position 0 clears the
    // writer's GerarGrupoIBSCBSTot; an IBSCBS group sets it. After the last of more than 990
    // items, the count alert. Returns the det element, or null with SomenteValidar (then only the
    // alerts are recorded) or when `infNFe` is null (then nothing is written).
    xml::TXmlNode GerarDet(xml::TXmlNode infNFe, const TDetCollectionItem& det, int indice);
    // Appends IBSCBSTot under total when an item wrote an IBSCBS group (GerarGrupoIBSCBSTot), from
    // the model's totals as they stand. The selective tax (IS, ISTot) is never written.
    void GerarTotaisReforma(xml::TXmlNode total);

private:
    using TC = TREVuTipoCampo;
    static constexpr int M = 1;  // mandatory field
    static constexpr int O = 0;  // optional field

    // Above zero (negative values count as not).
    static bool Positivo(Currency c) { return c.Sign() > 0; }
    // a + b above zero, without the overflow check of Currency's sum (a writer never raises).
    static bool SomaPositiva(Currency a, Currency b)
    {
        if (a.Raw() > 0 && b.Raw() > 0) return true;
        if (a.Raw() <= 0 && b.Raw() <= 0) return false;
        return a.Raw() + b.Raw() > 0;  // signs differ: the sum cannot overflow
    }

    // --- Shared helpers ----------------------------------------------------------------------------
    TNFe& Doc();
    xml::TXmlNode Add(xml::TXmlNode pai, TC tipo, std::string_view id, std::string_view tag, int min, int max,
                      int ocorrencias, const Variant& valor, std::string_view descricao = {});
    // A rate by the layout: FormatoValor4ou2 with length 1-7 from 3.10, else 1-5.
    xml::TXmlNode AddTaxa(xml::TXmlNode pai, std::string_view id, std::string_view tag, int ocorrencias,
                          const Variant& valor, std::string_view descricao);
    // Unit prices: tcDe10 from layout 2.00, else tcDe4.
    TREVuTipoCampo FormatoValor10ou4();
    xml::TXmlNode Grupo(xml::TXmlNode pai, std::string_view nome);
    void Alerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view msg);
    // The count alert of a repeated group holding more than `maximo` entries.
    void AlertaMaximo(int count, int maximo, std::string_view id, std::string_view tag, std::string_view descricao);
    bool SomenteValidar();

    // --- Item frame and product (NFeXmlWriterDet.cpp) ---------------------------------------------
    void GerarProd(xml::TXmlNode det, TDetCollectionItem& item);
    void GerarNVE(xml::TXmlNode prod, const TProd& p);
    void GerarGCred(xml::TXmlNode prod, const TProd& p);
    void GerarDI(xml::TXmlNode prod, const TProd& p);
    void GerarAdi(xml::TXmlNode di, const TDICollectionItem& d);
    void GerarDetExport(xml::TXmlNode prod, const TProd& p);
    void GerarRastro(xml::TXmlNode prod, const TProd& p);
    void GerarObsItem(xml::TXmlNode det, const TDetCollectionItem& item);
    void GerarObs(xml::TXmlNode obsItem, std::string_view nome, const TobsItem& obs, std::string_view idCampo,
                  std::string_view idTexto);
    void AplicarSemGtin(std::string& gtin);
    void ChecarGtin(const std::string& gtin, std::string_view id, std::string_view tag, std::string_view descricao);

    // --- Product-specific groups (NFeXmlWriterDet.cpp) --------------------------------------------
    void GerarVeicProd(xml::TXmlNode prod, const TveicProd& v);
    void GerarMed(xml::TXmlNode prod, const TProd& p);
    void GerarArma(xml::TXmlNode prod, const TProd& p);
    void GerarComb(xml::TXmlNode prod, const TComb& c);
    void GerarCIDE(xml::TXmlNode comb, const TCIDE& c);
    void GerarEncerrante(xml::TXmlNode comb, const Tencerrante& e);
    void GerarOrigComb(xml::TXmlNode comb, const TComb& c);
    void GerarICMSComb(xml::TXmlNode comb, const TICMSComb& c);
    void GerarICMSInter(xml::TXmlNode comb, const TICMSInter& c);
    void GerarICMSCons(xml::TXmlNode comb, const TICMSCons& c);
    void GerarUFCons(xml::TXmlNode pai, const std::string& uf);

    // --- Taxes other than ICMS (NFeXmlWriterImposto.cpp) ----------------------------------------
    void GerarImposto(xml::TXmlNode det, TDetCollectionItem& item);
    void GerarIPI(xml::TXmlNode imposto, TIPI& ipi);
    void GerarII(xml::TXmlNode imposto, const TII& ii, const std::string& cfop);
    void GerarPIS(xml::TXmlNode imposto, const TPIS& pis);
    void GerarPISST(xml::TXmlNode imposto, const TPISST& pis);
    void GerarCOFINS(xml::TXmlNode imposto, const TCOFINS& cofins);
    void GerarCOFINSST(xml::TXmlNode imposto, const TCOFINSST& cofins);
    // PIS and COFINS (and their ST groups) share one set of rules; only names and fields differ.
    struct TContribuicao;
    struct TContribuicaoST;
    void GerarContribuicao(xml::TXmlNode imposto, const TContribuicao& x);
    void GerarContribuicaoST(xml::TXmlNode imposto, const TContribuicaoST& x);
    void GerarISSQN(xml::TXmlNode imposto, const TISSQN& issqn);
    void GerarICMSUFDest(xml::TXmlNode imposto, const TICMSUFDest& d);
    void GerarImpostoDevol(xml::TXmlNode det, const TDetCollectionItem& item);

    // --- ICMS (NFeXmlWriterICMS.cpp) ---------------------------------------------------------------
    void GerarICMS(xml::TXmlNode imposto, const TICMS& icms);

    // --- Tax reform (NFeXmlWriterReforma.cpp) --------------------------------------------------
    bool CompraGovernamental();
    void GerarIBSCBS(xml::TXmlNode imposto, const TIBSCBS& ibscbs);
    void GerarGIBSCBS(xml::TXmlNode pai, const TgIBSCBS& g);
    template <class G>
    void GerarGIBSParcela(xml::TXmlNode pai, std::string_view nome, const G& g, double aliq, double valor,
                          std::string_view idAliq, std::string_view tagAliq, std::string_view descAliq,
                          std::string_view idValor, std::string_view tagValor, std::string_view descValor);
    void GerarGTribRegular(xml::TXmlNode pai, const TgTribRegular& g);
    void GerarGTribCompraGov(xml::TXmlNode pai, const TgTribCompraGov& g);
    void GerarGIBSCBSMono(xml::TXmlNode pai, const TgIBSCBSMono& g);
    void GerarGTransfCred(xml::TXmlNode pai, const TgTransfCred& g);
    void GerarGAjusteCompet(xml::TXmlNode pai, const TgAjusteCompet& g);
    void GerarGEstornoCred(xml::TXmlNode pai, const TgEstornoCred& g);
    void GerarGCredPresOper(xml::TXmlNode pai, const TgCredPresOper& g);
    void GerarGIBSCBSCredPres(xml::TXmlNode pai, std::string_view nome, const TgIBSCBSCredPres& g);
    void GerarGCredPresIBSZFM(xml::TXmlNode pai, const TCredPresIBSZFM& g);
    void GerarDFeReferenciado(xml::TXmlNode det, const TDFeReferenciado& ref);
    void GerarIBSCBSTot(xml::TXmlNode total, const TIBSCBSTot& t);

    TNFeXmlWriter& m_writer;
};
