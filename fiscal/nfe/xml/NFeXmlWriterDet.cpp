#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <optional>
#include <string>

namespace {

constexpr std::string_view kMsgMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";
constexpr std::string_view kDescHomologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
constexpr std::string_view kSemGtin = "SEM GTIN";
constexpr std::string_view kNumeroItem = "Numero do item";

} // namespace

// --- Shared helpers --------------------------------------------------------------------------------

TNFe& TNFeXmlDetWriter::Doc() { return m_writer.NFe(); }

bool TNFeXmlDetWriter::SomenteValidar() { return m_writer.Opcoes().SomenteValidar; }

xml::TXmlNode TNFeXmlDetWriter::Add(xml::TXmlNode pai, TC tipo, std::string_view id, std::string_view tag, int min,
                                    int max, int ocorrencias, const Variant& valor, std::string_view descricao)
{
    return m_writer.AddNode(pai, tipo, id, tag, min, max, ocorrencias, valor, descricao);
}

xml::TXmlNode TNFeXmlDetWriter::AddTaxa(xml::TXmlNode pai, std::string_view id, std::string_view tag,
                                        int ocorrencias, const Variant& valor, std::string_view descricao)
{
    // Read from the version itself, so the item groups need nothing prepared by the frame.
    const bool de4 = m_writer.Versao() >= 3.10;
    return Add(pai, de4 ? TC::tcDe4 : TC::tcDe2, id, tag, 1, de4 ? 7 : 5, ocorrencias, valor, descricao);
}

TREVuTipoCampo TNFeXmlDetWriter::FormatoValor10ou4()
{
    return m_writer.Versao() >= 2.00 ? TC::tcDe10 : TC::tcDe4;
}

xml::TXmlNode TNFeXmlDetWriter::Grupo(xml::TXmlNode pai, std::string_view nome)
{
    // With SomenteValidar the fields are checked but nothing is built; a null parent would make the
    // group the document's root, so the group stays null as well.
    if (SomenteValidar() || !pai) return {};
    return m_writer.CreateElement(pai, nome);
}

void TNFeXmlDetWriter::Alerta(std::string_view id, std::string_view tag, std::string_view descricao,
                              std::string_view msg)
{
    m_writer.wAlerta(id, tag, descricao, msg);
}

void TNFeXmlDetWriter::AlertaMaximo(int count, int maximo, std::string_view id, std::string_view tag,
                                    std::string_view descricao)
{
    if (count > maximo) Alerta(id, tag, descricao, std::string(kMsgMaximo) + std::to_string(maximo));
}

// --- Item frame ------------------------------------------------------------------------------------

xml::TXmlNode TNFeXmlDetWriter::GerarDet(xml::TXmlNode infNFe, const TDetCollectionItem& det, int indice)
{
    TNFe& nfe = Doc();
    if (indice == 0) m_writer.GerarGrupoIBSCBSTot = false;
    // A null parent would make every field the document's root.
    if (!infNFe && !SomenteValidar()) return {};

    // The writing rules change the model (the caller sees "SEM GTIN" and the homologation text): that
    // needs the document's own item; an outside item is written from a copy.
    std::optional<TDetCollectionItem> copia;
    const bool proprio = indice >= 0 && indice < nfe.Det.Count() && &nfe.Det[indice] == &det;
    if (!proprio) copia.emplace(det);
    TDetCollectionItem& item = proprio ? nfe.Det[indice] : *copia;

    xml::TXmlNode node = Grupo(infNFe, "det");
    if (node) node.SetAttribute("nItem", std::to_string(item.Prod.nItem));

    GerarProd(node, item);
    GerarImposto(node, item);
    if (Positivo(item.pDevol)) GerarImpostoDevol(node, item);
    Add(node, TC::tcStr, "V01", "infAdProd", 1, 500, 0, item.infAdProd, "Informações adicionais do Produto");
    GerarObsItem(node, item);
    Add(node, TC::tcDe2, "V01", "vItem", 1, 15, 0, item.vItem, "Valor total do Item");
    GerarDFeReferenciado(node, item.DFeReferenciado);

    if (indice == nfe.Det.Count() - 1) AlertaMaximo(nfe.Det.Count(), 990, "H02", "nItem", kNumeroItem);
    return node;
}

void TNFeXmlDetWriter::AplicarSemGtin(std::string& gtin)
{
    if (m_writer.Versao() >= 4.00 && Trim(gtin).empty() && Doc().Ide.dEmi > EncodeDateTime(2018, 12, 1, 0, 0, 0, 0))
        gtin = kSemGtin;
}

void TNFeXmlDetWriter::ChecarGtin(const std::string& gtin, std::string_view id, std::string_view tag,
                                  std::string_view descricao)
{
    if (gtin.empty() || gtin == kSemGtin) return;
    const std::string msg = ValidarGTIN(gtin);
    if (!msg.empty()) Alerta(id, tag, descricao, msg);
}

void TNFeXmlDetWriter::GerarProd(xml::TXmlNode det, TDetCollectionItem& item)
{
    TProd& p = item.Prod;
    const TIde& ide = Doc().Ide;
    const double versao = m_writer.Versao();
    xml::TXmlNode prod = Grupo(det, "prod");

    Add(prod, TC::tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
    AplicarSemGtin(p.cEAN);
    Add(prod, TC::tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, "Código de Barra do Item");
    ChecarGtin(p.cEAN, "I03", "cEAN", "Código de Barra do Item");
    Add(prod, TC::tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros");
    if (p.nItem == 1 && ide.tpAmb == TREVuTipoAmbiente::taHomologacao && ide.modelo == 65)
        p.xProd = kDescHomologacao;
    Add(prod, TC::tcStr, "I04", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
    Add(prod, TC::tcStr, "I05", "NCM", 2, 8, versao >= 2.00 ? 1 : 0, p.NCM, "Código NCM");
    GerarNVE(prod, p);

    const std::string cest = OnlyNumber(p.CEST);
    if (versao >= 4.00) {
        if (!cest.empty()) {
            Add(prod, TC::tcStr, "I05c", "CEST", 7, 7, 1, cest, "Código Identificador da Substitução Tributária");
            Add(prod, TC::tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(p.indEscala),
                "Indicador de Escala de Produção");
            Add(prod, TC::tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria");
        }
        Add(prod, TC::tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef, "Código de Benefício Fiscal na UF aplicado ao item");
        GerarGCred(prod, p);
    } else {
        Add(prod, TC::tcStr, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária");
    }
    Add(prod, TC::tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0, TpCredPresIBSZFMToStr(p.tpCredPresIBSZFM),
        "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
    Add(prod, TC::tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
    Add(prod, TC::tcEsp, "I08", "CFOP", 4, 4, 1, OnlyNumber(p.CFOP), "CFOP");
    Add(prod, TC::tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
    Add(prod, TC::tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial");
    Add(prod, FormatoValor10ou4(), "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
    Add(prod, TC::tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    AplicarSemGtin(p.cEANTrib);
    Add(prod, TC::tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, "Código de Barra do Item Tributação");
    ChecarGtin(p.cEANTrib, "I12", "cEANTrib", "Código de Barra do Item Tributação");
    Add(prod, TC::tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib,
        "Código de Barras próprio ou de terceiros (Tributação)");
    Add(prod, TC::tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
    Add(prod, TC::tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável");
    Add(prod, FormatoValor10ou4(), "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação");
    Add(prod, TC::tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete");
    Add(prod, TC::tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro");
    Add(prod, TC::tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto");
    Add(prod, TC::tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias");
    if (versao >= 2.00)
        Add(prod, TC::tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(p.IndTot),
            "Indicador de soma no total da NFe");
    if (versao >= 4.00 && p.indBemMovelUsado == TIndicadorEx::tieSim)
        Add(prod, TC::tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, TIndicadorExToStr(p.indBemMovelUsado),
            "Indicador de fornecimento de bem móvel usado");
    GerarDI(prod, p);
    GerarDetExport(prod, p);
    Add(prod, TC::tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido");
    Add(prod, TC::tcStr, "I31", "nItemPed", 1, 6, 0, OnlyNumber(p.nItemPed), "Item do Pedido de Compra da DI – adição");
    Add(prod, TC::tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI");
    if (versao >= 4.00) GerarRastro(prod, p);
    GerarVeicProd(prod, p.veicProd);
    GerarMed(prod, p);
    GerarArma(prod, p);
    GerarComb(prod, p.comb);
    Add(prod, TC::tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
    if (!Trim(p.nRECOPI).empty() && !ValidarNRECOPI(p.nRECOPI))
        Alerta("L109", "nRECOPI", "Número do RECOPI", kAlertaInvalido);
}

void TNFeXmlDetWriter::GerarNVE(xml::TXmlNode prod, const TProd& p)
{
    constexpr std::string_view desc = "Nomenclatura de Valor Aduaneiro e Estatística";
    AlertaMaximo(p.NVE.Count(), 8, "I05a", "NVE", kNumeroItem);
    for (int i = 0; i < p.NVE.Count(); ++i) {
        const std::string& nve = p.NVE[i].NVE;
        Add(prod, TC::tcStr, "I05a", "NVE", 6, 6, 0, nve, desc);
        if (!ValidarNVE(nve)) Alerta("I05a", "NVE", desc, kAlertaInvalido);
    }
}

void TNFeXmlDetWriter::GerarGCred(xml::TXmlNode prod, const TProd& p)
{
    AlertaMaximo(p.CredPresumido.Count(), 4, "I05g", "gCred", "Quantidade de Documento Fiscal");
    for (int i = 0; i < p.CredPresumido.Count(); ++i) {
        const TCredPresumidoCollectionItem& c = p.CredPresumido[i];
        xml::TXmlNode g = Grupo(prod, "gCred");
        Add(g, TC::tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
            "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item");
        AddTaxa(g, "I05i", "pCredPresumido", 1, c.pCredPresumido, "Percentual do Crédito Presumido");
        Add(g, TC::tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido, "Valor do Crédito Presumido");
    }
}

void TNFeXmlDetWriter::GerarDI(xml::TXmlNode prod, const TProd& p)
{
    const double versao = m_writer.Versao();
    AlertaMaximo(p.DI.Count(), 100, "I18", "DI", kNumeroItem);
    for (int i = 0; i < p.DI.Count(); ++i) {
        const TDICollectionItem& d = p.DI[i];
        xml::TXmlNode di = Grupo(prod, "DI");
        Add(di, TC::tcStr, "I19", "nDI", 1, 15, 1, d.nDi, "Numero do Documento de Importação DI/DSI/DA");
        Add(di, TC::tcDat, "I20", "dDI", 10, 10, 1, d.dDi, "Data de registro da DI/DSI/DA");
        Add(di, TC::tcStr, "I21", "xLocDesemb", 1, 60, 1, d.xLocDesemb, "Local de Desembaraço");
        constexpr std::string_view descUF = "Sigla da UF onde ocorreu o Desembaraço Aduaneiro";
        Add(di, TC::tcStr, "I22", "UFDesemb", 2, 2, 1, d.UFDesemb, descUF);
        if (!ValidarSiglaUF(d.UFDesemb)) Alerta("I22", "UFDesemb", descUF, kAlertaInvalido);
        Add(di, TC::tcDat, "I23", "dDesemb", 10, 10, 1, d.dDesemb, "Data do Desembaraço Aduaneiro");
        if (versao >= 3.00) {
            Add(di, TC::tcStr, "I23a", "tpViaTransp", 2, 2, 1, TipoViaTranspToStr(d.tpViaTransp),
                "Via de Transporte Internacional");
            Add(di, TC::tcDe2, "I23b", "vAFRMM", 0, 15, d.tpViaTransp == TdfeTipoViaTransp::tvMaritima ? 1 : 0,
                d.vAFRMM, "Valor da AFRMM");
            Add(di, TC::tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(d.tpIntermedio),
                "Forma de Importação");
            m_writer.AddNodeCNPJCPF(di, "I23d", "I23d1", d.CNPJ, false, true);
            Add(di, TC::tcStr, "I23e", "UFTerceiro", 2, 2, 0, d.UFTerceiro, "Sigla da UF");
            if (!d.UFTerceiro.empty() && !ValidarSiglaUF(d.UFTerceiro))
                Alerta("I23e", "UFTerceiro", "Sigla da UF", kAlertaInvalido);
        }
        Add(di, TC::tcStr, "I24", "cExportador", 1, 60, 1, d.cExportador, "Código do exportador");
        GerarAdi(di, d);
    }
}

void TNFeXmlDetWriter::GerarAdi(xml::TXmlNode di, const TDICollectionItem& d)
{
    AlertaMaximo(d.adi.Count(), 999, "I25", "adi", kNumeroItem);
    for (int i = 0; i < d.adi.Count(); ++i) {
        const TAdiCollectionItem& a = d.adi[i];
        xml::TXmlNode adi = Grupo(di, "adi");
        Add(adi, TC::tcInt, "I26", "nAdicao", 1, 3, 0, a.nAdicao, "Numero da Adição");
        Add(adi, TC::tcInt, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdi, "Numero seqüencial do item dentro da adição");
        Add(adi, TC::tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante");
        Add(adi, TC::tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI, "Valor do desconto do item da DI – adição");
        Add(adi, TC::tcStr, "I29a", "nDraw", 9, 20, 0, a.nDraw, "Número do Drawback");
        if (!Trim(a.nDraw).empty() && !ValidarNDraw(a.nDraw))
            Alerta("I29a", "nDraw", "Número do Drawback", kAlertaInvalido);
    }
}

void TNFeXmlDetWriter::GerarDetExport(xml::TXmlNode prod, const TProd& p)
{
    AlertaMaximo(p.detExport.Count(), 500, "I50", "detExport", kNumeroItem);
    for (int i = 0; i < p.detExport.Count(); ++i) {
        const TdetExportCollectionItem& e = p.detExport[i];
        xml::TXmlNode g = Grupo(prod, "detExport");
        Add(g, TC::tcStr, "I51", "nDraw", 9, 20, 0, e.nDraw, "Número do Drawback");
        if (!Trim(e.nDraw).empty() && !ValidarNDraw(e.nDraw))
            Alerta("I51", "nDraw", "Número do Drawback", kAlertaInvalido);
        if (e.nRE.empty() && e.chNFe.empty()) continue;
        xml::TXmlNode ind = Grupo(g, "exportInd");
        constexpr std::string_view descRE = "Número do Registro de Exportação";
        Add(ind, TC::tcStr, "I53", "nRE", 12, 12, 1, e.nRE, descRE);
        if (!ValidarNRE(e.nRE)) Alerta("I53", "nRE", descRE, kAlertaInvalido);
        constexpr std::string_view descChave = "Chave de acesso das NF-e referenciadas";
        const std::string chave = OnlyNumber(e.chNFe);
        Add(ind, TC::tcEsp, "I54", "chNFe", 44, 44, 1, chave, descChave);
        if (!ValidarChave(chave)) Alerta("I54", "chNFe", descChave, kAlertaInvalido);
        Add(ind, TC::tcDe4, "I55", "qExport", 0, 15, 1, e.qExport, "Qtde Exportada");
    }
}

void TNFeXmlDetWriter::GerarRastro(xml::TXmlNode prod, const TProd& p)
{
    AlertaMaximo(p.rastro.Count(), 500, "I80", "rastro", kNumeroItem);
    for (int i = 0; i < p.rastro.Count(); ++i) {
        const TRastroCollectionItem& r = p.rastro[i];
        xml::TXmlNode g = Grupo(prod, "rastro");
        Add(g, TC::tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento");
        Add(g, TC::tcDe3, "I82", "qLote", 0, 11, 1, r.qLote, "Quantidade de produto no Lote do medicamento");
        Add(g, TC::tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
        Add(g, TC::tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
        Add(g, TC::tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
    }
}

void TNFeXmlDetWriter::GerarObsItem(xml::TXmlNode det, const TDetCollectionItem& item)
{
    if (item.obsCont.xTexto.empty() && item.obsFisco.xTexto.empty()) return;
    xml::TXmlNode obs = Grupo(det, "obsItem");
    if (!item.obsCont.xTexto.empty()) GerarObs(obs, "obsCont", item.obsCont, "VA03", "VA04");
    if (!item.obsFisco.xTexto.empty()) GerarObs(obs, "obsFisco", item.obsFisco, "VA06", "VA07");
}

void TNFeXmlDetWriter::GerarObs(xml::TXmlNode obsItem, std::string_view nome, const TobsItem& obs,
                                std::string_view idCampo, std::string_view idTexto)
{
    xml::TXmlNode g = Grupo(obsItem, nome);
    if (g) g.SetAttribute("xCampo", obs.xCampo);
    const std::string campo = Trim(obs.xCampo);
    if (Length(campo) > 20) Alerta(idCampo, "xCampo", "Identificação do Campo", kAlertaMaior);
    if (campo.empty()) Alerta(idCampo, "xCampo", "Identificação do Campo", kAlertaVazio);
    Add(g, TC::tcStr, idTexto, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
}

// --- Product-specific groups -----------------------------------------------------------------------

void TNFeXmlDetWriter::GerarVeicProd(xml::TXmlNode prod, const TveicProd& v)
{
    if (Trim(v.chassi).empty()) return;
    const double versao = m_writer.Versao();
    xml::TXmlNode g = Grupo(prod, "veicProd");
    Add(g, TC::tcStr, "J02", "tpOp", 1, 1, 1, TipoOperacaoToStr(v.tpOP), "Tipo da operação");
    Add(g, TC::tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    Add(g, TC::tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
    Add(g, TC::tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    Add(g, TC::tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
    Add(g, TC::tcStr, "J07", versao >= 2.00 ? "cilin" : "CM3", 4, 4, 1, v.Cilin, "Cilindradas");
    Add(g, TC::tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
    Add(g, TC::tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
    Add(g, TC::tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
    Add(g, TC::tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível");
    Add(g, TC::tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
    Add(g, TC::tcStr, "J13", versao >= 2.00 ? "CMT" : "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração");
    Add(g, TC::tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
    Add(g, TC::tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
    Add(g, TC::tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
    Add(g, TC::tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
    Add(g, TC::tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
    Add(g, TC::tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
    Add(g, TC::tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
    Add(g, TC::tcStr, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condições do Veículo");
    Add(g, TC::tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
    if (versao >= 2.00) {
        Add(g, TC::tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
        Add(g, TC::tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
        Add(g, TC::tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
    }
}

void TNFeXmlDetWriter::GerarMed(xml::TXmlNode prod, const TProd& p)
{
    const bool v4 = m_writer.Versao() >= 4.00;
    AlertaMaximo(p.med.Count(), v4 ? 1 : 500, "K01", "med", kNumeroItem);
    for (int i = 0; i < p.med.Count(); ++i) {
        const TMedCollectionItem& m = p.med[i];
        xml::TXmlNode g = Grupo(prod, "med");
        if (v4) {
            Add(g, TC::tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA");
            Add(g, TC::tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao, "Código de Produto da ANVISA");
        } else {
            Add(g, TC::tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento");
            Add(g, TC::tcDe3, "K03", "qLote", 0, 11, 1, m.qLote, "Quantidade de produto no Lote do medicamento");
            Add(g, TC::tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
            Add(g, TC::tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
        }
        Add(g, TC::tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor");
    }
}

void TNFeXmlDetWriter::GerarArma(xml::TXmlNode prod, const TProd& p)
{
    AlertaMaximo(p.arma.Count(), 500, "L01", "arma", kNumeroItem);
    for (int i = 0; i < p.arma.Count(); ++i) {
        const TArmaCollectionItem& a = p.arma[i];
        xml::TXmlNode g = Grupo(prod, "arma");
        Add(g, TC::tcStr, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo");
        Add(g, TC::tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
        Add(g, TC::tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
        Add(g, TC::tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
    }
}

void TNFeXmlDetWriter::GerarComb(xml::TXmlNode prod, const TComb& c)
{
    if (c.cProdANP <= 0) return;
    const double versao = m_writer.Versao();
    xml::TXmlNode g = Grupo(prod, "comb");
    Add(g, TC::tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
    if (versao < 4.00) Add(g, TC::tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural");
    if (versao >= 4.00) {
        Add(g, TC::tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP");
        if (c.cProdANP == 210203001) {
            // A share of exactly 100 % is written with two decimals (and only when set); any other
            // share with four, zero included.
            auto percentual = [&](std::string_view id, std::string_view tag, Currency v, std::string_view desc) {
                const bool cem = v == Currency(100);
                Add(g, cem ? TC::tcDe2 : TC::tcDe4, id, tag, 1, 7, cem ? 0 : 1, v, desc);
            };
            percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            Add(g, TC::tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida");
        }
    }
    if (!Trim(c.CODIF).empty())
        Add(g, TC::tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF, "Código de autorização / registro do CODIF");
    if (!c.qTemp.IsZero())
        Add(g, TC::tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp, "Quantidade de combustível faturada à temperatura ambiente.");

    const bool valoresAntigos = Positivo(c.ICMS.vBCICMS) || Positivo(c.ICMS.vICMS) || Positivo(c.ICMS.vBCICMSST) ||
                                Positivo(c.ICMS.vICMSST) || Positivo(c.ICMSInter.vBCICMSSTDest) ||
                                Positivo(c.ICMSInter.vICMSSTDest) || Positivo(c.ICMSCons.vBCICMSSTCons) ||
                                Positivo(c.ICMSCons.vICMSSTCons);
    if (versao >= 2.00 || !valoresAntigos) {
        GerarUFCons(g, c.UFcons);
        GerarCIDE(g, c.CIDE);
        if (c.encerrante.nBico > 0) GerarEncerrante(g, c.encerrante);
        Add(g, TC::tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel");
        GerarOrigComb(g, c);
    } else {
        GerarCIDE(g, c.CIDE);
        GerarICMSComb(g, c.ICMS);
        GerarICMSInter(g, c.ICMSInter);
        GerarICMSCons(g, c.ICMSCons);
    }
}

void TNFeXmlDetWriter::GerarUFCons(xml::TXmlNode pai, const std::string& uf)
{
    Add(pai, TC::tcStr, "L120", "UFCons", 2, 2, 1, uf, "Sigla da UF de consumo");
    if (!ValidarSiglaUF(uf)) Alerta("L120", "UFcons", "Sigla da UF de consumo", kAlertaInvalido);
}

void TNFeXmlDetWriter::GerarCIDE(xml::TXmlNode comb, const TCIDE& c)
{
    if (!Positivo(c.qBCProd) && !Positivo(c.vAliqProd) && !Positivo(c.vCIDE)) return;
    xml::TXmlNode g = Grupo(comb, "CIDE");
    Add(g, TC::tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE");
    Add(g, TC::tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)");
    Add(g, TC::tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE");
}

void TNFeXmlDetWriter::GerarEncerrante(xml::TXmlNode comb, const Tencerrante& e)
{
    xml::TXmlNode g = Grupo(comb, "encerrante");
    Add(g, TC::tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico");
    Add(g, TC::tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba");
    Add(g, TC::tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque");
    Add(g, TC::tcDe3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni, "Valor do Encerrante no início do abastecimento");
    Add(g, TC::tcDe3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin, "Valor do Encerrante no final do abastecimento");
}

void TNFeXmlDetWriter::GerarOrigComb(xml::TXmlNode comb, const TComb& c)
{
    AlertaMaximo(c.origComb.Count(), 30, "LA18", "origComb", "");
    for (int i = 0; i < c.origComb.Count(); ++i) {
        const TorigCombCollectionItem& o = c.origComb[i];
        xml::TXmlNode g = Grupo(comb, "origComb");
        Add(g, TC::tcStr, "LA19", "indImport", 1, 1, 1, IndImportToStr(o.indImport));
        Add(g, TC::tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig);
        Add(g, TC::tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig);
    }
}

void TNFeXmlDetWriter::GerarICMSComb(xml::TXmlNode comb, const TICMSComb& c)
{
    xml::TXmlNode g = Grupo(comb, "ICMSComb");
    Add(g, TC::tcDe2, "L110", "vBCICMS", 1, 15, 1, c.vBCICMS, "BC do ICMS");
    Add(g, TC::tcDe2, "L111", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS");
    Add(g, TC::tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.vBCICMSST, "BC do ICMS ST retido");
    Add(g, TC::tcDe2, "L113", "vICMSST", 1, 15, 1, c.vICMSST, "Valor do ICMS Substituição Tributaria");
}

void TNFeXmlDetWriter::GerarICMSInter(xml::TXmlNode comb, const TICMSInter& c)
{
    if (!Positivo(c.vBCICMSSTDest) && !Positivo(c.vICMSSTDest)) return;
    xml::TXmlNode g = Grupo(comb, "ICMSInter");
    Add(g, TC::tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.vBCICMSSTDest, "BC do ICMS ST da UF de destino");
    Add(g, TC::tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.vICMSSTDest,
        "Valor do ICMS Substituição Tributaria da UF de Destino");
}

void TNFeXmlDetWriter::GerarICMSCons(xml::TXmlNode comb, const TICMSCons& c)
{
    if (!Positivo(c.vBCICMSSTCons) && !Positivo(c.vICMSSTCons) && Trim(c.UFcons).empty()) return;
    xml::TXmlNode g = Grupo(comb, "ICMSCons");
    Add(g, TC::tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.vBCICMSSTCons, "Valor do ICMS ST da UF de consumo");
    Add(g, TC::tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.vICMSSTCons,
        "Valor do ICMS Substituição Tributaria da UF de Consumo");
    GerarUFCons(g, c.UFcons);
}
