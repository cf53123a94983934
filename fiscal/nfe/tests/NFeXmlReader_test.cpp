// The NF-e reader: every document the writer makes reads back into the same model and writes again
// into the same text; a processed document as the authority hands it over (prefixes, indentation,
// signature, protocol, groups the program never writes) reads without loss; the reader's own rules
// (defaults, versions, ICMS group names, lists) and the faults it reports with the element named.
#include "fiscal/nfe/xml/NFeXmlReader.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace nfe_xml_reader_teste {

using namespace nfe_teste;

namespace {

std::string Escrever(TNFe& nfe)
{
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    return w.Document().Xml();
}

void Ler(TNFe& nfe, const std::string& xml)
{
    TNFeXmlReader r(nfe);
    r.Arquivo = xml;
    ASSERT_TRUE(r.LerXml());
}

void Guardar(const std::string& nome, const std::string& xml)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/NFeXmlReader";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/" + nome, std::ios::binary) << xml;
}

// Values at the precision the document carries them: the writer rounds amounts to their element's
// decimals, writes texts without accents and phone numbers as digits.
std::string Moeda(const Currency& c) { return Currency::FromScaled(c.ToScaled(2), 2).ToString(); }
std::string Moeda4(const Currency& c) { return c.ToString(); }
std::string T(const std::string& s) { return RemoveAccents(s); }
std::string Data(TDateTime d) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", d); }
std::string Num(double v)
{
    std::ostringstream s;
    s.precision(12);
    s << v;
    return s.str();
}

// The model's values that the writer's output carries, side by side, one line each, so that a
// difference names its field.
std::vector<std::string> Campos(const TNFe& n)
{
    std::vector<std::string> c;
    const auto add = [&](const std::string& nome, const std::string& v) { c.push_back(nome + "=" + v); };
    add("Id", n.infNFe.ID);
    add("versao", Num(n.infNFe.Versao));
    const TIde& i = n.Ide;
    add("ide", std::to_string(i.cUF) + "|" + std::to_string(i.cNF) + "|" + i.natOp + "|" + std::to_string(i.modelo) +
                   "|" + std::to_string(i.serie) + "|" + std::to_string(i.nNF) + "|" + Data(i.dEmi) + "|" + Data(i.dSaiEnt) +
                   "|" + std::to_string(static_cast<int>(i.tpNF)) + "|" + std::to_string(static_cast<int>(i.idDest)) + "|" +
                   std::to_string(i.cMunFG) + "|" + std::to_string(static_cast<int>(i.tpImp)) + "|" +
                   std::to_string(i.cDV) + "|" + std::to_string(static_cast<int>(i.tpAmb)) + "|" +
                   std::to_string(static_cast<int>(i.indFinal)) + "|" + std::to_string(static_cast<int>(i.indPres)) + "|" +
                   std::to_string(static_cast<int>(i.indIntermed)) + "|" + i.verProc + "|" + Data(i.dPrevEntrega));
    add("NFref", std::to_string(i.NFref.Count()) + (i.NFref.Count() ? "|" + i.NFref[0].refNFe : ""));
    add("emit", n.Emit.CNPJCPF + "|" + n.Emit.xNome + "|" + n.Emit.xFant + "|" + n.Emit.IE + "|" +
                    std::to_string(static_cast<int>(n.Emit.CRT)) + "|" + n.Emit.EnderEmit.xLgr + "|" + T(n.Emit.EnderEmit.xMun) +
                    "|" + std::to_string(n.Emit.EnderEmit.CEP) + "|" + std::to_string(n.Emit.EnderEmit.cPais) + "|" +
                    OnlyNumber(n.Emit.EnderEmit.fone));
    add("dest", n.Dest.CNPJCPF + "|" + n.Dest.xNome + "|" + std::to_string(static_cast<int>(n.Dest.indIEDest)) + "|" +
                    n.Dest.Email + "|" + n.Dest.EnderDest.xCpl + "|" + std::to_string(n.Dest.EnderDest.cMun));
    add("retirada", n.Retirada.CNPJCPF + "|" + n.Retirada.xNome + "|" + n.Retirada.xLgr + "|" + std::to_string(n.Retirada.cMun));
    add("entrega", n.Entrega.CNPJCPF + "|" + n.Entrega.xLgr + "|" + n.Entrega.nro);
    for (int k = 0; k < n.autXML.Count(); ++k) add("autXML", n.autXML[k].CNPJCPF);
    for (int k = 0; k < n.Det.Count(); ++k) {
        const TDetCollectionItem& d = n.Det[k];
        const TProd& p = d.Prod;
        const TICMS& m = d.Imposto.ICMS;
        const std::string item = "det" + std::to_string(k + 1);
        add(item + ".prod", std::to_string(p.nItem) + "|" + p.cProd + "|" + p.cEAN + "|" + p.xProd + "|" + p.NCM + "|" +
                                p.CFOP + "|" + p.uCom + "|" + Moeda4(p.qCom) + "|" + Num(p.vUnCom) + "|" + Moeda(p.vProd) +
                                "|" + Moeda4(p.qTrib) + "|" + Num(p.vUnTrib) + "|" +
                                std::to_string(static_cast<int>(p.IndTot)));
        add(item + ".listas", std::to_string(p.DI.Count()) + "|" + std::to_string(p.detExport.Count()) + "|" +
                                  std::to_string(p.rastro.Count()) + "|" + std::to_string(p.med.Count()) + "|" +
                                  std::to_string(p.arma.Count()) + "|" + std::to_string(p.comb.origComb.Count()) + "|" +
                                  p.veicProd.chassi + "|" + std::to_string(p.comb.cProdANP) + "|" +
                                  Moeda(p.comb.encerrante.vEncFin) + "|" + Moeda(p.comb.CIDE.vCIDE));
        // The document carries the CST of a normal-regime issuer, the CSOSN of a Simples one, and a
        // code element only in the groups that have it.
        const bool simples = n.Emit.CRT != TdfeCRT::crtRegimeNormal;
        const auto codigo = [](bool levado, auto v) { return levado ? std::to_string(static_cast<int>(v)) : std::string("-"); };
        if (!d.Imposto.ISSQN.cListServ.empty())
            add(item + ".icms", "service line: no ICMS group");
        else if (simples)
            add(item + ".icms", codigo(true, m.orig) + "|" + codigo(true, m.CSOSN) + "|" + Moeda(m.pCredSN) + "|" +
                                    Moeda(m.vCredICMSSN) + "|" + codigo(!m.vBCST.IsZero(), m.modBCST) + "|" +
                                    Moeda(m.vBCST) + "|" + Moeda(m.vICMSST) + "|" + Moeda(m.vBCSTRet) + "|" +
                                    Moeda(m.vICMSSTRet) + "|" +
                                    (m.CSOSN == TCSOSNIcms::csosn900 ? Moeda(m.vBC) + "|" + Moeda(m.vICMS) : std::string()));
        else
            add(item + ".icms", codigo(true, m.orig) + "|" + codigo(true, m.CST) + "|" + codigo(!m.vBC.IsZero(), m.modBC) +
                                    "|" + Moeda(m.vBC) + "|" + Moeda(m.pICMS) + "|" + Moeda(m.vICMS) + "|" +
                                    Moeda(m.pRedBC) + "|" + codigo(!m.vBCST.IsZero(), m.modBCST) + "|" + Moeda(m.pMVAST) +
                                    "|" + Moeda(m.vBCST) + "|" + Moeda(m.vICMSST) + "|" + Moeda(m.vBCSTRet) + "|" +
                                    Moeda4(m.pST) + "|" + Moeda(m.vICMSSTRet) + "|" + Moeda(m.pBCOp) + "|" + m.UFST + "|" +
                                    Moeda(m.vICMSDeson) + "|" + codigo(!m.vICMSDeson.IsZero(), m.motDesICMS) + "|" +
                                    Moeda4(m.pDif) + "|" + Moeda(m.vICMSDif) + "|" + Moeda(m.vICMSOp) + "|" +
                                    Moeda(m.vICMSMono) + "|" + Moeda4(m.adRemICMS) + "|" + Moeda(m.qBCMono) + "|" +
                                    Moeda(m.vICMSMonoReten) + "|" + Moeda(m.vICMSMonoRet) + "|" + Moeda(m.pRedAdRem) +
                                    "|" + codigo(!m.pRedAdRem.IsZero(), m.motRedAdRem) + "|" + Moeda(m.vFCP) + "|" +
                                    Moeda(m.vFCPST) + "|" + Moeda(m.vBCSTDest) + "|" + Moeda(m.vICMSSTDest) + "|" +
                                    Moeda(m.vICMSSubstituto));
        const TImposto& t = d.Imposto;
        add(item + ".tributos",
            std::to_string(static_cast<int>(t.IPI.CST)) + "|" + t.IPI.cEnq + "|" + Moeda(t.IPI.vIPI) + "|" + Moeda(t.II.vII) +
                "|" + std::to_string(static_cast<int>(t.PIS.CST)) + "|" + Moeda(t.PIS.vPIS) + "|" +
                std::to_string(static_cast<int>(t.COFINS.CST)) + "|" + Moeda(t.COFINS.vCOFINS) + "|" +
                Moeda(t.PISST.vPIS) + "|" + Moeda(t.COFINSST.vCOFINS) + "|" + Moeda(t.ISSQN.vISSQN) + "|" +
                t.ISSQN.cListServ + "|" + Moeda(t.ICMSUFDest.vICMSUFDest) + "|" + Moeda(t.vTotTrib));
        add(item + ".ibscbs", std::to_string(static_cast<int>(t.IBSCBS.CST)) + "|" + t.IBSCBS.cClassTrib + "|" +
                                  Num(t.IBSCBS.gIBSCBS.vBC) + "|" + Num(t.IBSCBS.gIBSCBS.gIBSUF.pIBSUF) + "|" +
                                  Num(t.IBSCBS.gIBSCBS.gIBSUF.vIBSUF) + "|" + Num(t.IBSCBS.gIBSCBS.gCBS.vCBS) + "|" +
                                  Num(t.IBSCBS.gIBSCBS.vIBS));
        add(item + ".resto", d.infAdProd + "|" + Moeda(d.vItem) + "|" + Moeda(d.pDevol) + "|" + d.obsCont.xTexto);
    }
    const TICMSTot& t = n.Total.ICMSTot;
    add("ICMSTot", Moeda(t.vBC) + "|" + Moeda(t.vICMS) + "|" + Moeda(t.vBCST) + "|" + Moeda(t.vST) + "|" + Moeda(t.vProd) +
                       "|" + Moeda(t.vIPI) + "|" + Moeda(t.vPIS) + "|" + Moeda(t.vCOFINS) + "|" + Moeda(t.vNF) + "|" +
                       Moeda(t.vII) + "|" + Moeda(t.vFCP));
    add("ISSQNtot", Moeda(n.Total.ISSQNtot.vServ) + "|" + Moeda(n.Total.ISSQNtot.vISS));
    add("IBSCBSTot", Num(n.Total.IBSCBSTot.vBCIBSCBS) + "|" + Num(n.Total.IBSCBSTot.gIBS.vIBS) + "|" +
                         Num(n.Total.IBSCBSTot.gCBS.vCBS) + "|" + Num(n.Total.vNFTot));
    const TTransp& tr = n.Transp;
    add("transp", std::to_string(static_cast<int>(tr.modFrete)) + "|" + tr.Transporta.CNPJCPF + "|" + tr.Transporta.xNome +
                      "|" + tr.Transporta.IE + "|" + tr.veicTransp.placa + "|" + std::to_string(tr.Reboque.Count()) + "|" +
                      std::to_string(tr.Vol.Count()));
    for (int k = 0; k < tr.Vol.Count(); ++k)
        add("vol", std::to_string(tr.Vol[k].qVol) + "|" + tr.Vol[k].esp + "|" + Moeda(tr.Vol[k].pesoL) + "|" +
                       Moeda(tr.Vol[k].pesoB) + "|" + std::to_string(tr.Vol[k].Lacres.Count()));
    add("cobr", n.Cobr.Fat.nFat + "|" + Moeda(n.Cobr.Fat.vLiq) + "|" + std::to_string(n.Cobr.Dup.Count()));
    for (int k = 0; k < n.Cobr.Dup.Count(); ++k)
        add("dup", n.Cobr.Dup[k].nDup + "|" + Data(n.Cobr.Dup[k].dVenc) + "|" + Moeda(n.Cobr.Dup[k].vDup));
    add("vTroco", Moeda(n.pag.vTroco));
    for (int k = 0; k < n.pag.Count(); ++k) {
        const TpagCollectionItem& p = n.pag[k];
        add("pag", std::to_string(static_cast<int>(p.indPag)) + "|" + std::to_string(static_cast<int>(p.tPag)) + "|" +
                       Moeda(p.vPag) + "|" + std::to_string(static_cast<int>(p.tpIntegra)) + "|" + p.CNPJ + "|" +
                       std::to_string(static_cast<int>(p.tBand)) + "|" + p.cAut);
    }
    add("infAdic", n.InfAdic.infAdFisco + "|" + n.InfAdic.infCpl + "|" + std::to_string(n.InfAdic.obsCont.Count()) + "|" +
                       std::to_string(n.InfAdic.procRef.Count()));
    add("fecho", n.compra.xPed + "|" + n.exporta.UFSaidaPais + "|" + n.infIntermed.CNPJ + "|" + n.infRespTec.CNPJ + "|" +
                     n.infRespTec.xContato + "|" + std::to_string(n.agropecuario.defensivo.Count()));
    add("supl", n.infNFeSupl.qrCode + "|" + n.infNFeSupl.urlChave);
    add("signature", n.signature.URI + "|" + n.signature.DigestValue + "|" + n.signature.SignatureValue + "|" +
                         n.signature.X509Certificate);
    add("prot", n.procNFe.nProt + "|" + n.procNFe.chNFe + "|" + std::to_string(n.procNFe.cStat) + "|" +
                    n.procNFe.xMotivo + "|" + Data(n.procNFe.dhRecbto) + "|" + n.procNFe.digVal + "|" + n.procNFe.verAplic);
    return c;
}

void ComProtocolo(TNFe& nfe)
{
    nfe_teste::ComProtocolo(nfe, "35250511222333000181550010000010011123456780", "SP_NFE_PL009_V4");
}

struct TIdaEVolta {
    const char* nome;
    std::function<void(TNFe&)> preencher;
};

class NFeXmlReaderIdaEVolta : public ::testing::TestWithParam<TIdaEVolta> {};

}  // namespace

TEST_P(NFeXmlReaderIdaEVolta, ReadsBackTheSameModelAndWritesTheSameText)
{
    TNFe original;
    GetParam().preencher(original);
    const std::string xml = Escrever(original);
    Guardar(std::string(GetParam().nome) + ".xml", xml);

    TNFe lido;
    Ler(lido, xml);
    const std::vector<std::string> esperados = Campos(original), obtidos = Campos(lido);
    ASSERT_EQ(obtidos.size(), esperados.size()) << GetParam().nome;
    for (std::size_t k = 0; k < esperados.size(); ++k) EXPECT_EQ(obtidos[k], esperados[k]) << GetParam().nome;

    EXPECT_EQ(Escrever(lido), xml) << GetParam().nome;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, NFeXmlReaderIdaEVolta,
    ::testing::Values(TIdaEVolta{"nfe55", PreencherNFe55}, TIdaEVolta{"nfce65", [](TNFe& n) { PreencherNFCe65(n, 3); }},
                      TIdaEVolta{"icms_regime_normal",
                                 [](TNFe& n) {
                                     PreencherNFe55(n);
                                     AdicionarItensICMSRegimeNormal(n);
                                 }},
                      TIdaEVolta{"icms_simples",
                                 [](TNFe& n) {
                                     PreencherNFe55(n);
                                     AdicionarItensICMSSimples(n);
                                 }},
                      TIdaEVolta{"itens_especiais",
                                 [](TNFe& n) {
                                     PreencherNFe55(n);
                                     AdicionarItensEspeciais(n);
                                 }},
                      TIdaEVolta{"processada",
                                 [](TNFe& n) {
                                     PreencherNFe55(n);
                                     ComProtocolo(n);
                                 }}),
    [](const ::testing::TestParamInfo<TIdaEVolta>& i) { return std::string(i.param.nome); });

// --- A document as the authority returns it -----------------------------------------------------------

namespace {

// A processed NF-e laid out after the published schema, as a download from the authority looks:
// indented, the document under the prefix "nfe:", the signature under "ds:", the protocol with its
// Id and message, and the groups the program's own fixtures leave out.
const char* const kNFeAutoridade = R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">
  <nfe:NFe xmlns:nfe="http://www.portalfiscal.inf.br/nfe">
    <nfe:infNFe Id="NFe41250612345678000195550020000004561987654327" versao="4.00">
      <nfe:ide>
        <nfe:cUF>41</nfe:cUF> <nfe:cNF>98765432</nfe:cNF>
        <nfe:natOp>Remessa para industrializacao</nfe:natOp>
        <nfe:mod>55</nfe:mod> <nfe:serie>2</nfe:serie> <nfe:nNF>456</nfe:nNF>
        <nfe:dhEmi>2025-06-02T08:30:00-03:00</nfe:dhEmi>
        <nfe:tpNF>0</nfe:tpNF> <nfe:idDest>2</nfe:idDest> <nfe:cMunFG>4106902</nfe:cMunFG>
        <nfe:tpImp>1</nfe:tpImp> <nfe:tpEmis>1</nfe:tpEmis> <nfe:cDV>7</nfe:cDV> <nfe:tpAmb>1</nfe:tpAmb>
        <nfe:finNFe>1</nfe:finNFe> <nfe:indFinal>0</nfe:indFinal> <nfe:indPres>9</nfe:indPres>
        <nfe:indIntermed>1</nfe:indIntermed> <nfe:procEmi>0</nfe:procEmi> <nfe:verProc>ERP Fornecedor 7.2</nfe:verProc>
        <nfe:NFref><nfe:refNFP><nfe:cUF>41</nfe:cUF><nfe:AAMM>2505</nfe:AAMM><nfe:CPF>12345678909</nfe:CPF>
          <nfe:IE>ISENTO</nfe:IE><nfe:mod>04</nfe:mod><nfe:serie>0</nfe:serie><nfe:nNF>77</nfe:nNF></nfe:refNFP></nfe:NFref>
        <nfe:NFref><nfe:refECF><nfe:mod>2D</nfe:mod><nfe:nECF>001</nfe:nECF><nfe:nCOO>004512</nfe:nCOO></nfe:refECF></nfe:NFref>
      </nfe:ide>
      <nfe:emit>
        <nfe:CNPJ>12345678000195</nfe:CNPJ>
        <nfe:xNome>Irmaos Souza &amp; Cia Ltda</nfe:xNome>
        <nfe:enderEmit>
          <nfe:xLgr>Rua XV de Novembro</nfe:xLgr><nfe:nro>1500</nfe:nro><nfe:xBairro>Centro</nfe:xBairro>
          <nfe:cMun>4106902</nfe:cMun><nfe:xMun>Curitiba</nfe:xMun><nfe:UF>PR</nfe:UF><nfe:CEP>80020310</nfe:CEP>
        </nfe:enderEmit>
        <nfe:IE>9012345678</nfe:IE><nfe:IEST>123456789</nfe:IEST><nfe:IM>4455</nfe:IM><nfe:CNAE>4649401</nfe:CNAE>
        <nfe:CRT>3</nfe:CRT>
      </nfe:emit>
      <nfe:dest>
        <nfe:CNPJ>11222333000181</nfe:CNPJ><nfe:xNome>Quelvar Comercio</nfe:xNome>
        <nfe:enderDest><nfe:xLgr>Rua das Flores</nfe:xLgr><nfe:nro>120</nfe:nro><nfe:xBairro>Centro</nfe:xBairro>
          <nfe:cMun>3550308</nfe:cMun><nfe:xMun>Sao Paulo</nfe:xMun><nfe:UF>SP</nfe:UF><nfe:CEP>01001000</nfe:CEP>
          <nfe:cPais>1058</nfe:cPais><nfe:xPais>Brasil</nfe:xPais></nfe:enderDest>
        <nfe:indIEDest>1</nfe:indIEDest><nfe:IE>110042490114</nfe:IE><nfe:ISUF>123456789</nfe:ISUF>
      </nfe:dest>
      <nfe:det nItem="1">
        <nfe:prod>
          <nfe:cProd>AC-10</nfe:cProd><nfe:cEAN>7891234567895</nfe:cEAN><nfe:xProd>Chapa de aco 2mm</nfe:xProd>
          <nfe:NCM>72085200</nfe:NCM><nfe:NVE>AA0001</nfe:NVE><nfe:NVE>AB0002</nfe:NVE><nfe:CEST>1000100</nfe:CEST>
          <nfe:indEscala>S</nfe:indEscala><nfe:cBenef>PR800001</nfe:cBenef>
          <nfe:gCred><nfe:cCredPresumido>PR12345678</nfe:cCredPresumido><nfe:pCredPresumido>2.5000</nfe:pCredPresumido>
            <nfe:vCredPresumido>25.00</nfe:vCredPresumido></nfe:gCred>
          <nfe:EXTIPI>01</nfe:EXTIPI><nfe:CFOP>6901</nfe:CFOP><nfe:uCom>KG</nfe:uCom><nfe:qCom>250.5000</nfe:qCom>
          <nfe:vUnCom>3.9920000000</nfe:vUnCom><nfe:vProd>1000.00</nfe:vProd><nfe:cEANTrib>7891234567895</nfe:cEANTrib>
          <nfe:uTrib>KG</nfe:uTrib><nfe:qTrib>250.5000</nfe:qTrib><nfe:vUnTrib>3.9920000000</nfe:vUnTrib>
          <nfe:vFrete>15.50</nfe:vFrete><nfe:indTot>1</nfe:indTot><nfe:xPed>PC-9</nfe:xPed><nfe:nItemPed>3</nfe:nItemPed>
          <nfe:rastro><nfe:nLote>LT-77</nfe:nLote><nfe:qLote>250.500</nfe:qLote><nfe:dFab>2025-05-01</nfe:dFab>
            <nfe:dVal>2030-05-01</nfe:dVal></nfe:rastro>
        </nfe:prod>
        <nfe:imposto>
          <nfe:vTotTrib>123.45</nfe:vTotTrib>
          <nfe:ICMS><nfe:ICMS51><nfe:orig>0</nfe:orig><nfe:CST>51</nfe:CST><nfe:modBC>3</nfe:modBC>
            <nfe:pRedBC>0.0000</nfe:pRedBC><nfe:cBenefRBC>PR810001</nfe:cBenefRBC><nfe:vBC>1015.50</nfe:vBC><nfe:pICMS>12.0000</nfe:pICMS><nfe:vICMSOp>121.86</nfe:vICMSOp>
            <nfe:pDif>100.0000</nfe:pDif><nfe:vICMSDif>121.86</nfe:vICMSDif><nfe:vICMS>0.00</nfe:vICMS></nfe:ICMS51></nfe:ICMS>
          <nfe:IPI><nfe:cEnq>999</nfe:cEnq><nfe:IPINT><nfe:CST>53</nfe:CST></nfe:IPINT></nfe:IPI>
          <nfe:PIS><nfe:PISNT><nfe:CST>09</nfe:CST></nfe:PISNT></nfe:PIS>
          <nfe:COFINS><nfe:COFINSNT><nfe:CST>09</nfe:CST></nfe:COFINSNT></nfe:COFINS>
          <nfe:IS><nfe:CSTIS>000</nfe:CSTIS><nfe:cClassTribIS>000001</nfe:cClassTribIS><nfe:vBCIS>1000.00</nfe:vBCIS>
            <nfe:pIS>1.00</nfe:pIS><nfe:uTrib>KG</nfe:uTrib><nfe:qTrib>250.5000</nfe:qTrib><nfe:vIS>10.00</nfe:vIS></nfe:IS>
          <nfe:IBSCBS><nfe:CST>200</nfe:CST><nfe:cClassTrib>200001</nfe:cClassTrib>
            <nfe:gIBSCBS><nfe:vBC>1000.00</nfe:vBC>
              <nfe:gIBSUF><nfe:pIBSUF>0.1000</nfe:pIBSUF><nfe:gDif><nfe:pDif>50.0000</nfe:pDif><nfe:vDif>0.50</nfe:vDif></nfe:gDif>
                <nfe:vIBSUF>0.50</nfe:vIBSUF></nfe:gIBSUF>
              <nfe:gIBSMun><nfe:pIBSMun>0.0000</nfe:pIBSMun><nfe:vIBSMun>0.00</nfe:vIBSMun></nfe:gIBSMun>
              <nfe:vIBS>0.50</nfe:vIBS>
              <nfe:gCBS><nfe:pCBS>0.9000</nfe:pCBS><nfe:gRed><nfe:pRedAliq>60.0000</nfe:pRedAliq>
                <nfe:pAliqEfet>0.3600</nfe:pAliqEfet></nfe:gRed><nfe:vCBS>3.60</nfe:vCBS></nfe:gCBS>
            </nfe:gIBSCBS>
            <nfe:gCredPresIBSZFM><nfe:competApur>2026-03</nfe:competApur><nfe:tpCredPresIBSZFM>1</nfe:tpCredPresIBSZFM>
              <nfe:vCredPresIBSZFM>2.00</nfe:vCredPresIBSZFM></nfe:gCredPresIBSZFM>
          </nfe:IBSCBS>
        </nfe:imposto>
        <nfe:infAdProd>Lote de teste</nfe:infAdProd>
        <nfe:obsItem><nfe:obsCont xCampo="OC"><nfe:xTexto>45</nfe:xTexto></nfe:obsCont></nfe:obsItem>
      </nfe:det>
      <nfe:det nItem="7">
        <nfe:prod><nfe:cProd>EMB</nfe:cProd><nfe:cEAN>SEM GTIN</nfe:cEAN><nfe:xProd>Embalagem</nfe:xProd>
          <nfe:NCM>48191000</nfe:NCM><nfe:CFOP>6920</nfe:CFOP><nfe:uCom>UN</nfe:uCom><nfe:qCom>1.0000</nfe:qCom>
          <nfe:vUnCom>0.0100000000</nfe:vUnCom><nfe:vProd>0.01</nfe:vProd><nfe:cEANTrib>SEM GTIN</nfe:cEANTrib>
          <nfe:uTrib>UN</nfe:uTrib><nfe:qTrib>1.0000</nfe:qTrib><nfe:vUnTrib>0.0100000000</nfe:vUnTrib><nfe:indTot>0</nfe:indTot></nfe:prod>
        <nfe:imposto><nfe:ICMS><nfe:ICMS40><nfe:orig>1</nfe:orig><nfe:CST>41</nfe:CST></nfe:ICMS40></nfe:ICMS>
          <nfe:PIS><nfe:PISNT><nfe:CST>08</nfe:CST></nfe:PISNT></nfe:PIS>
          <nfe:COFINS><nfe:COFINSNT><nfe:CST>08</nfe:CST></nfe:COFINSNT></nfe:COFINS></nfe:imposto>
        <nfe:impostoDevol><nfe:pDevol>100.00</nfe:pDevol><nfe:IPI><nfe:vIPIDevol>0.50</nfe:vIPIDevol></nfe:IPI></nfe:impostoDevol>
      </nfe:det>
      <nfe:total>
        <nfe:ICMSTot><nfe:vBC>1015.50</nfe:vBC><nfe:vICMS>0.00</nfe:vICMS><nfe:vICMSDeson>0.00</nfe:vICMSDeson>
          <nfe:vFCP>0.00</nfe:vFCP><nfe:vBCST>0.00</nfe:vBCST><nfe:vST>0.00</nfe:vST><nfe:vFCPST>0.00</nfe:vFCPST>
          <nfe:vFCPSTRet>0.00</nfe:vFCPSTRet><nfe:vProd>1000.01</nfe:vProd><nfe:vFrete>15.50</nfe:vFrete>
          <nfe:vSeg>0.00</nfe:vSeg><nfe:vDesc>0.00</nfe:vDesc><nfe:vII>0.00</nfe:vII><nfe:vIPI>0.00</nfe:vIPI>
          <nfe:vIPIDevol>0.50</nfe:vIPIDevol><nfe:vPIS>0.00</nfe:vPIS><nfe:vCOFINS>0.00</nfe:vCOFINS>
          <nfe:vOutro>0.00</nfe:vOutro><nfe:vNF>1016.01</nfe:vNF><nfe:vTotTrib>123.45</nfe:vTotTrib></nfe:ICMSTot>
        <nfe:retTrib><nfe:vRetPIS>6.50</nfe:vRetPIS><nfe:vIRRF>15.00</nfe:vIRRF></nfe:retTrib>
        <nfe:ISTot><nfe:vIS>10.00</nfe:vIS></nfe:ISTot>
        <nfe:IBSCBSTot><nfe:vBCIBSCBS>1000.00</nfe:vBCIBSCBS>
          <nfe:gIBS><nfe:gIBSUF><nfe:vDif>0.50</nfe:vDif><nfe:vDevTrib>0.00</nfe:vDevTrib><nfe:vIBSUF>0.50</nfe:vIBSUF></nfe:gIBSUF>
            <nfe:gIBSMun><nfe:vDif>0.00</nfe:vDif><nfe:vDevTrib>0.00</nfe:vDevTrib><nfe:vIBSMun>0.00</nfe:vIBSMun></nfe:gIBSMun>
            <nfe:vIBS>0.50</nfe:vIBS><nfe:vCredPres>0.00</nfe:vCredPres><nfe:vCredPresCondSus>0.00</nfe:vCredPresCondSus></nfe:gIBS>
          <nfe:gCBS><nfe:vDif>0.00</nfe:vDif><nfe:vDevTrib>0.00</nfe:vDevTrib><nfe:vCBS>3.60</nfe:vCBS>
            <nfe:vCredPres>0.00</nfe:vCredPres><nfe:vCredPresCondSus>0.00</nfe:vCredPresCondSus></nfe:gCBS>
        </nfe:IBSCBSTot>
        <nfe:vNFTot>1030.11</nfe:vNFTot>
      </nfe:total>
      <nfe:transp>
        <nfe:modFrete>1</nfe:modFrete>
        <nfe:transporta><nfe:CPF>12345678909</nfe:CPF><nfe:xNome>Jose &amp; Filhos Fretes</nfe:xNome><nfe:UF>PR</nfe:UF></nfe:transporta>
        <nfe:retTransp><nfe:vServ>200.00</nfe:vServ><nfe:vBCRet>200.00</nfe:vBCRet><nfe:pICMSRet>12.0000</nfe:pICMSRet>
          <nfe:vICMSRet>24.00</nfe:vICMSRet><nfe:CFOP>5352</nfe:CFOP><nfe:cMunFG>4106902</nfe:cMunFG></nfe:retTransp>
        <nfe:vol><nfe:qVol>3</nfe:qVol><nfe:esp>PALETE</nfe:esp><nfe:pesoL>250.500</nfe:pesoL><nfe:pesoB>262.125</nfe:pesoB>
          <nfe:lacres><nfe:nLacre>A1</nfe:nLacre></nfe:lacres><nfe:lacres><nfe:nLacre>A2</nfe:nLacre></nfe:lacres></nfe:vol>
      </nfe:transp>
      <nfe:cobr><nfe:fat><nfe:nFat>456</nfe:nFat><nfe:vOrig>1016.01</nfe:vOrig><nfe:vDesc>0.00</nfe:vDesc><nfe:vLiq>1016.01</nfe:vLiq></nfe:fat>
        <nfe:dup><nfe:nDup>001</nfe:nDup><nfe:dVenc>2025-07-02</nfe:dVenc><nfe:vDup>508.00</nfe:vDup></nfe:dup>
        <nfe:dup><nfe:nDup>002</nfe:nDup><nfe:dVenc>2025-08-01</nfe:dVenc><nfe:vDup>508.01</nfe:vDup></nfe:dup></nfe:cobr>
      <nfe:pag>
        <nfe:detPag><nfe:indPag>1</nfe:indPag><nfe:tPag>15</nfe:tPag><nfe:vPag>1000.00</nfe:vPag></nfe:detPag>
        <nfe:detPag><nfe:tPag>01</nfe:tPag><nfe:vPag>20.00</nfe:vPag></nfe:detPag>
        <nfe:vTroco>3.99</nfe:vTroco>
      </nfe:pag>
      <nfe:infIntermed><nfe:CNPJ>34028316000103</nfe:CNPJ><nfe:idCadIntTran>LOJA-77</nfe:idCadIntTran></nfe:infIntermed>
      <nfe:infAdic><nfe:infAdFisco>Diferimento parcial</nfe:infAdFisco><nfe:infCpl>Retorno em 30 dias</nfe:infCpl>
        <nfe:obsFisco xCampo="Processo"><nfe:xTexto>PR-2025-1</nfe:xTexto></nfe:obsFisco>
        <nfe:procRef><nfe:nProc>0012025</nfe:nProc><nfe:indProc>9</nfe:indProc><nfe:tpAto>08</nfe:tpAto></nfe:procRef></nfe:infAdic>
      <nfe:exporta><nfe:UFSaidaPais>PR</nfe:UFSaidaPais><nfe:xLocExporta>Paranagua</nfe:xLocExporta>
        <nfe:xLocDespacho>Porto Seco</nfe:xLocDespacho></nfe:exporta>
      <nfe:cana><nfe:safra>2025/2026</nfe:safra><nfe:ref>05/2025</nfe:ref>
        <nfe:forDia dia="15"><nfe:qtde>10.5000000000</nfe:qtde></nfe:forDia>
        <nfe:qTotMes>10.5000000000</nfe:qTotMes><nfe:qTotAnt>0.0000000000</nfe:qTotAnt><nfe:qTotGer>10.5000000000</nfe:qTotGer>
        <nfe:deduc><nfe:xDed>Taxa</nfe:xDed><nfe:vDed>1.50</nfe:vDed></nfe:deduc>
        <nfe:vFor>100.00</nfe:vFor><nfe:vTotDed>1.50</nfe:vTotDed><nfe:vLiqFor>98.50</nfe:vLiqFor></nfe:cana>
      <nfe:infRespTec><nfe:CNPJ>34028316000103</nfe:CNPJ><nfe:xContato>Suporte</nfe:xContato>
        <nfe:email>suporte@fornecedor.example</nfe:email><nfe:fone>4133334444</nfe:fone>
        <nfe:idCSRT>01</nfe:idCSRT><nfe:hashCSRT>q83sFmOv6C0lvp6ysQ1cFzOBx0E=</nfe:hashCSRT></nfe:infRespTec>
      <nfe:agropecuario><nfe:guiaTransito><nfe:tpGuia>1</nfe:tpGuia><nfe:UFGuia>PR</nfe:UFGuia>
        <nfe:serieGuia>A</nfe:serieGuia><nfe:nGuia>000123</nfe:nGuia></nfe:guiaTransito></nfe:agropecuario>
    </nfe:infNFe>
    <ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#">
      <ds:SignedInfo>
        <ds:CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
        <ds:SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>
        <ds:Reference URI="#NFe41250612345678000195550020000004561987654327">
          <ds:Transforms><ds:Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
            <ds:Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></ds:Transforms>
          <ds:DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>
          <ds:DigestValue>q83sFmOv6C0lvp6ysQ1cFzOBx0E=</ds:DigestValue>
        </ds:Reference>
      </ds:SignedInfo>
      <ds:SignatureValue>c2lnbmF0dXJl</ds:SignatureValue>
      <ds:KeyInfo><ds:X509Data><ds:X509Certificate>Y2VydGlmaWNhZG8=</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    </ds:Signature>
  </nfe:NFe>
  <protNFe versao="4.00">
    <infProt Id="ID141250000012345">
      <tpAmb>1</tpAmb><verAplic>PR-v4_8_22</verAplic>
      <chNFe>41250612345678000195550020000004561987654327</chNFe>
      <dhRecbto>2025-06-02T08:31:15-03:00</dhRecbto><nProt>141250000012345</nProt>
      <digVal>q83sFmOv6C0lvp6ysQ1cFzOBx0E=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>
      <cMsg>200</cMsg><xMsg>Mensagem da SEFAZ ao contribuinte</xMsg>
    </infProt>
  </protNFe>
</nfeProc>
)";

}  // namespace

TEST(NFeXmlReaderAutoridade, ProcessedDocumentReadsWithoutLoss)
{
    // The fixture is what the authority sends: it passes the published schema of the processed NF-e.
    const xml::TXmlSchema proc(std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_v4_0/procNFe_v4.00.xsd");
    for (const xml::TXmlSchemaError& e : proc.Validate(kNFeAutoridade)) ADD_FAILURE() << e.Line << ": " << e.Message;

    TNFe n;
    Ler(n, kNFeAutoridade);
    const TDetCollectionItem& d1 = n.Det[0];
    const TIBSCBS& ib = d1.Imposto.IBSCBS;
    const std::pair<std::string, std::string> casos[] = {
        {n.infNFe.ID, "NFe41250612345678000195550020000004561987654327"},
        {Num(n.infNFe.Versao), "4"},
        {n.procNFe.nProt + "|" + std::to_string(n.procNFe.cStat) + "|" + std::to_string(n.procNFe.cMsg) + "|" + n.procNFe.xMsg,
         "141250000012345|100|200|Mensagem da SEFAZ ao contribuinte"},
        {Data(n.procNFe.dhRecbto) + "|" + n.procNFe.chNFe + "|" + n.procNFe.verAplic,
         "2025-06-02 08:31:15|41250612345678000195550020000004561987654327|PR-v4_8_22"},
        {std::to_string(n.Ide.cNF) + "|" + std::to_string(n.Ide.nNF) + "|" + Data(n.Ide.dEmi) + "|" +
             std::to_string(static_cast<int>(n.Ide.tpNF)) + "|" + std::to_string(static_cast<int>(n.Ide.tpAmb)),
         "98765432|456|2025-06-02 08:30:00|0|0"},
        {std::to_string(n.Ide.NFref.Count()) + "|" + n.Ide.NFref[0].RefNFP.modelo + "|" + n.Ide.NFref[0].RefNFP.CNPJCPF + "|" +
             std::to_string(static_cast<int>(n.Ide.NFref[1].RefECF.modelo)) + "|" + n.Ide.NFref[1].RefECF.nCOO,
         "2|4|12345678909|3|004512"},
        {n.Emit.xNome + "|" + n.Emit.IEST + "|" + n.Emit.CNAE + "|" + std::to_string(n.Emit.EnderEmit.cPais) + "|" +
             n.Emit.EnderEmit.xPais,
         "Irmaos Souza & Cia Ltda|123456789|4649401|1058|BRASIL"},
        {n.Dest.CNPJCPF + "|" + n.Dest.ISUF + "|" + std::to_string(static_cast<int>(n.Dest.indIEDest)), "11222333000181|123456789|0"},
        {std::to_string(n.Det.Count()) + "|" + std::to_string(d1.Prod.nItem) + "|" + std::to_string(n.Det[1].Prod.nItem), "2|1|2"},
        {std::to_string(d1.Prod.NVE.Count()) + "|" + d1.Prod.NVE[1].NVE + "|" + d1.Prod.cBenef + "|" +
             d1.Prod.CredPresumido[0].cCredPresumido + "|" + Num(d1.Prod.CredPresumido[0].vCredPresumido),
         "2|AB0002|PR800001|PR12345678|25"},
        {Moeda4(d1.Prod.qCom) + "|" + Num(d1.Prod.vUnCom) + "|" + Moeda(d1.Prod.vFrete) + "|" + d1.Prod.rastro[0].nLote + "|" +
             Data(d1.Prod.rastro[0].dVal),
         "250.5|3.992|15.5|LT-77|2030-05-01 00:00:00"},
        {std::to_string(static_cast<int>(d1.Imposto.ICMS.CST)) + "|" + Moeda(d1.Imposto.ICMS.vICMSDif) + "|" +
             Moeda4(d1.Imposto.ICMS.pDif) + "|" + d1.Imposto.ICMS.cBenefRBC,
         std::to_string(static_cast<int>(TCSTIcms::cst51)) + "|121.86|100|PR810001"},
        {std::to_string(static_cast<int>(d1.Imposto.IPI.CST)), std::to_string(static_cast<int>(TdfeCstIpi::ipi53))},
        {std::to_string(static_cast<int>(d1.Imposto.PIS.CST)) + "|" + std::to_string(static_cast<int>(d1.Imposto.COFINS.CST)),
         std::to_string(static_cast<int>(TCSTPis::pis09)) + "|" + std::to_string(static_cast<int>(TCSTCofins::cof09))},
        {d1.Imposto.ISel.CSTIS + "|" + Num(d1.Imposto.ISel.vIS) + "|" + Num(d1.Imposto.ISel.qTrib), "000|10|250.5"},
        {std::to_string(static_cast<int>(ib.CST)) + "|" + ib.cClassTrib + "|" + Num(ib.gIBSCBS.vBC) + "|" +
             Num(ib.gIBSCBS.gIBSUF.gDif.pDif) + "|" + Num(ib.gIBSCBS.gCBS.gRed.pAliqEfet) + "|" + Num(ib.gIBSCBS.gCBS.vCBS),
         std::to_string(static_cast<int>(TCSTIBSCBS::cst200)) + "|200001|1000|50|0.36|3.6"},
        {Data(ib.gCredPresIBSZFM.competApur) + "|" +
             std::to_string(static_cast<int>(ib.gCredPresIBSZFM.tpCredPresIBSZFM)) + "|" +
             Num(ib.gCredPresIBSZFM.vCredPresIBSZFM),
         "2026-03-01 00:00:00|" + std::to_string(static_cast<int>(TTpCredPresIBSZFM::tcpBensConsumoFinal)) + "|2"},
        {d1.infAdProd + "|" + d1.obsCont.xCampo + "|" + d1.obsCont.xTexto, "Lote de teste|OC|45"},
        {std::to_string(static_cast<int>(n.Det[1].Imposto.ICMS.CST)) + "|" + Moeda(n.Det[1].pDevol) + "|" +
             Moeda(n.Det[1].vIPIDevol),
         std::to_string(static_cast<int>(TCSTIcms::cst41)) + "|100|0.5"},
        {Moeda(n.Total.ICMSTot.vNF) + "|" + Moeda(n.Total.retTrib.vIRRF) + "|" + Num(n.Total.ISTot.vIS) + "|" +
             Num(n.Total.IBSCBSTot.gIBS.gIBSUFTot.vDif) + "|" + Num(n.Total.IBSCBSTot.gCBS.vCBS) + "|" + Num(n.Total.vNFTot),
         "1016.01|15|10|0.5|3.6|1030.11"},
        {n.Transp.Transporta.CNPJCPF + "|" + n.Transp.Transporta.xNome + "|" + Moeda(n.Transp.retTransp.vICMSRet) + "|" +
             n.Transp.retTransp.CFOP + "|" + std::to_string(n.Transp.Vol[0].Lacres.Count()) + "|" + Moeda4(n.Transp.Vol[0].pesoB),
         "12345678909|Jose & Filhos Fretes|24|5352|2|262.125"},
        {std::to_string(n.Cobr.Dup.Count()) + "|" + Moeda(n.Cobr.Dup[1].vDup) + "|" + std::to_string(n.pag.Count()) + "|" +
             Moeda(n.pag.vTroco) + "|" + std::to_string(static_cast<int>(n.pag[1].indPag)) + "|" +
             std::to_string(static_cast<int>(n.pag[1].tBand)),
         "2|508.01|2|3.99|" + std::to_string(static_cast<int>(TdfeIndicadorPagamento::ipNenhum)) + "|255"},
        {n.infIntermed.idCadIntTran + "|" + n.InfAdic.infAdFisco + "|" + n.InfAdic.obsFisco[0].xCampo + "|" +
             std::to_string(static_cast<int>(n.InfAdic.procRef[0].indProc)),
         "LOJA-77|Diferimento parcial|Processo|" + std::to_string(static_cast<int>(TdfeIndicadorProcesso::ipOutros))},
        {n.exporta.xLocDespacho + "|" + n.cana.safra + "|" + std::to_string(n.cana.fordia[0].dia) + "|" +
             Moeda4(n.cana.fordia[0].qtde) + "|" + Moeda(n.cana.vLiqFor),
         "Porto Seco|2025/2026|15|10.5|98.5"},
        {std::to_string(n.infRespTec.idCSRT) + "|" + n.infRespTec.hashCSRT + "|" + n.agropecuario.guiaTransito.nGuia + "|" +
             std::to_string(static_cast<int>(n.agropecuario.guiaTransito.tpGuia)) + "|" + n.agropecuario.guiaTransito.UFGuia,
         "1|q83sFmOv6C0lvp6ysQ1cFzOBx0E=|123|" + std::to_string(static_cast<int>(TtpGuia::tpgGTA)) + "|PR"},
        {n.signature.URI + "|" + n.signature.DigestValue + "|" + n.signature.SignatureValue + "|" + n.signature.X509Certificate,
         "#NFe41250612345678000195550020000004561987654327|q83sFmOv6C0lvp6ysQ1cFzOBx0E=|c2lnbmF0dXJl|Y2VydGlmaWNhZG8="},
    };
    for (const auto& [obtido, esperado] : casos) EXPECT_EQ(obtido, esperado);

    // What was read writes out again as the program's own document: same key, items and protocol.
    const std::string escrito = Escrever(n);
    Guardar("autoridade-reescrita.xml", escrito);
    for (const xml::TXmlSchemaError& e : proc.Validate(escrito)) ADD_FAILURE() << "rewritten, " << e.Line << ": " << e.Message;
    TNFe relido;
    Ler(relido, escrito);
    EXPECT_EQ(relido.infNFe.ID, n.infNFe.ID);
    EXPECT_EQ(Campos(relido), Campos(n));
}

// --- The reader's own rules ------------------------------------------------------------------------------

namespace {

// A small NF-e of layout `versao`: `ide`, `depoisDoEmit` (dest and places), `det` and `depoisDoDet`
// (totals and later groups) are spliced in as given.
std::string Documento(const std::string& versao, const std::string& ide, const std::string& depoisDoEmit,
                      const std::string& det, const std::string& depoisDoDet = {})
{
    return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe35250511222333000181550010000010011123456789\""
           " versao=\"" + versao + "\"><ide><cUF>35</cUF><mod>55</mod>" + ide + "</ide>"
           "<emit><CNPJ>11222333000181</CNPJ><xNome>Emitente</xNome><enderEmit><xLgr>Rua</xLgr></enderEmit></emit>" +
           depoisDoEmit + det + depoisDoDet + "</infNFe></NFe>";
}

std::string Item(const std::string& imposto, const std::string& atributos = " nItem=\"1\"")
{
    return "<det" + atributos + "><prod><cProd>1</cProd><xProd>P</xProd></prod><imposto>" + imposto + "</imposto></det>";
}

struct TRegra {
    const char* nome;
    std::string xml;
    std::function<std::string(const TNFe&)> valor;
    std::string esperado;
};

std::string Int(int v) { return std::to_string(v); }
template <class E>
std::string Cod(E v)
{
    return std::to_string(static_cast<int>(v));
}

}  // namespace

TEST(NFeXmlReaderRegras, DefaultsVersionsAndGroupNames)
{
    const std::string icms = "<ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>";
    const TRegra regras[] = {
        {"cNF zero is kept as the zero mark", Documento("4.00", "<cNF>00000000</cNF>", "", ""),
         [](const TNFe& n) { return Int(n.Ide.cNF); }, "-2"},
        {"no cNF at all", Documento("4.00", "", "", ""), [](const TNFe& n) { return Int(n.Ide.cNF); }, "-2"},
        {"comma in versao", Documento("4,00", "", "", ""), [](const TNFe& n) { return Num(n.infNFe.Versao); }, "4"},
        {"issuer address defaults", Documento("4.00", "", "", ""),
         [](const TNFe& n) { return Int(n.Emit.EnderEmit.cPais) + "|" + n.Emit.EnderEmit.xPais; }, "1058|BRASIL"},
        {"pick-up place has no country default",
         Documento("4.00", "", "<retirada><CNPJ>11222333000181</CNPJ><xLgr>R</xLgr></retirada>", ""),
         [](const TNFe& n) { return Int(n.Retirada.cPais) + "|" + n.Retirada.xPais; }, "0|"},
        {"no dest: a non-contributor", Documento("4.00", "", "", ""),
         [](const TNFe& n) { return Cod(n.Dest.indIEDest); }, Cod(TindIEDest::inNaoContribuinte)},
        {"layout 2.00: dates only, later fields untouched",
         Documento("2.00", "<dEmi>2010-03-04</dEmi><dSaiEnt>2010-03-05</dSaiEnt><hSaiEnt>10:20:30</hSaiEnt><idDest>3</idDest>",
                   "<dest><CNPJ>1</CNPJ><indIEDest>9</indIEDest></dest>", ""),
         [](const TNFe& n) {
             return Data(n.Ide.dEmi) + "|" + Data(n.Ide.dSaiEnt) + "|" + FormatDateTime("hh:nn:ss", n.Ide.hSaiEnt) + "|" +
                    Cod(n.Ide.idDest) + "|" + Cod(n.Dest.indIEDest);
         },
         "2010-03-04 00:00:00|2010-03-05 00:00:00|10:20:30|" + Cod(TdfeDestinoOperacao::doInterna) + "|" +
             Cod(TindIEDest::inContribuinte)},
        {"layout 3.10 skips what came with 4.00",
         Documento("3.10", "<dhEmi>2015-01-02T03:04:05-02:00</dhEmi><indIntermed>1</indIntermed>", "", ""),
         [](const TNFe& n) { return Data(n.Ide.dEmi) + "|" + Cod(n.Ide.indIntermed); },
         "2015-01-02 03:04:05|" + Cod(TindIntermed::iiSemOperacao)},
        {"items are numbered in order, not by nItem",
         Documento("4.00", "", "", Item(icms, " nItem=\"5\"") + Item(icms, " nItem=\"7\"") + Item(icms, " nItem=\"9\"")),
         [](const TNFe& n) { return Int(n.Det[0].Prod.nItem) + Int(n.Det[1].Prod.nItem) + Int(n.Det[2].Prod.nItem); }, "123"},
        {"ICMS40 with 41", Documento("4.00", "", "", Item("<ICMS><ICMS40><CST>41</CST></ICMS40></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.CST); }, Cod(TCSTIcms::cst41)},
        {"ICMSST with 41", Documento("4.00", "", "", Item("<ICMS><ICMSST><CST>41</CST></ICMSST></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.CST); }, Cod(TCSTIcms::cstRep41)},
        {"ICMSST with 60", Documento("4.00", "", "", Item("<ICMS><ICMSST><CST>60</CST></ICMSST></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.CST); }, Cod(TCSTIcms::cstRep60)},
        {"ICMSPart with 90", Documento("4.00", "", "", Item("<ICMS><ICMSPart><CST>90</CST></ICMSPart></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.CST); }, Cod(TCSTIcms::cstPart90)},
        {"Simples group", Documento("4.00", "", "", Item("<ICMS><ICMSSN102><CSOSN>102</CSOSN></ICMSSN102></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.CST) + "|" + Cod(n.Det[0].Imposto.ICMS.CSOSN); },
         Cod(TCSTIcms::cstVazio) + "|" + Cod(TCSOSNIcms::csosn102)},
        {"motRedAdRem only with a reduction",
         Documento("4.00", "", "", Item("<ICMS><ICMS15><CST>15</CST><pRedAdRem>0.00</pRedAdRem><motRedAdRem>1</motRedAdRem></ICMS15></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.motRedAdRem); }, Cod(TmotRedAdRem::motTranspColetivo)},
        {"indDeduzDeson other than 0 or 1",
         Documento("4.00", "", "", Item("<ICMS><ICMS40><CST>40</CST><indDeduzDeson>S</indDeduzDeson></ICMS40></ICMS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.ICMS.indDeduzDeson); }, Cod(TIndicadorEx::tieNenhum)},
        {"IPI without sub-group follows the direction",
         Documento("4.00", "<tpNF>0</tpNF>", "", Item(icms + "<IPI><cEnq>999</cEnq></IPI>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.IPI.CST); }, Cod(TdfeCstIpi::ipi03)},
        {"DI via 01 and a CPF importer",
         Documento("4.00", "", "",
                   "<det><prod><DI><nDI>1</nDI><tpViaTransp>01</tpViaTransp><tpIntermedio>2</tpIntermedio><CPF>12345678909</CPF>"
                   "<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic></adi></DI></prod></det>"),
         [](const TNFe& n) {
             const TDICollectionItem& d = n.Det[0].Prod.DI[0];
             return Cod(d.tpViaTransp) + "|" + Cod(d.tpIntermedio) + "|" + d.CNPJ + "|" + Int(d.adi[0].nSeqAdi);
         },
         Cod(TdfeTipoViaTransp::tvMaritima) + "|" + Cod(TdfeTipoIntermedio::tiContaOrdem) + "|12345678909|2"},
        {"layout 3.10 payments are pag elements",
         Documento("3.10", "", "", "", "<pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag><tPag>03</tPag><vPag>2.00</vPag></pag>"),
         [](const TNFe& n) { return Int(n.pag.Count()) + "|" + Cod(n.pag[1].tPag) + "|" + Moeda(n.pag[1].vPag); },
         "2|" + Cod(TdfeFormaPagamento::fpCartaoCredito) + "|2"},
        {"ISSQNtot without cRegTrib",
         Documento("4.00", "", "", "", "<total><ISSQNtot><vServ>1.00</vServ></ISSQNtot></total>"),
         [](const TNFe& n) { return Cod(n.Total.ISSQNtot.cRegTrib); }, Cod(TRegTribISSQN::RTISSNenhum)},
        {"IBSCBS with an empty CST", Documento("4.00", "", "", Item("<IBSCBS><CST></CST></IBSCBS>")),
         [](const TNFe& n) { return Cod(n.Det[0].Imposto.IBSCBS.CST); }, Cod(TCSTIBSCBS::cstNenhum)},
        {"a refNFP without mod",
         Documento("4.00", "<NFref><refNFP><cUF>35</cUF></refNFP></NFref>", "", ""),
         [](const TNFe& n) { return n.Ide.NFref[0].RefNFP.modelo; }, "0"},
        {"advance payment keys are taken as they stand",
         Documento("4.00", "<gPagAntecipado><refNFe> 3525 </refNFe><refNFe>3526</refNFe></gPagAntecipado>", "", ""),
         [](const TNFe& n) { return n.Ide.gPagAntecipado[0].refNFe + "|" + n.Ide.gPagAntecipado[1].refNFe; }, " 3525 |3526"},
        {"CDATA markers a sender escaped into the QR code text",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"/><infNFeSupl><qrCode>&lt;![CDATA[https://x/qr?p=1|3]]&gt;</qrCode>"
         "<urlChave>https://x</urlChave></infNFeSupl></NFe>",
         [](const TNFe& n) { return n.infNFeSupl.qrCode + "|" + n.infNFeSupl.urlChave; }, "https://x/qr?p=1|3|https://x"},
        {"nfeProc without NFe fills only the protocol",
         "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><protNFe><infProt><nProt>1</nProt><cStat>110</cStat></infProt></protNFe></nfeProc>",
         [](const TNFe& n) { return n.procNFe.nProt + "|" + Int(n.procNFe.cStat) + "|" + Int(n.Det.Count()); }, "1|110|0"},
        {"a name is stored as the document holds it, a reference written into it included",
         Documento("4.00", "", "<dest><CNPJ>11222333000181</CNPJ><xNome>Souza &amp;amp; Cia &amp; Filhos</xNome></dest>", ""),
         [](const TNFe& n) { return n.Dest.xNome; }, "Souza &amp; Cia & Filhos"},
        {"procNFe is read as nfeProc",
         "<procNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + Documento("4.00", "<nNF>9</nNF>", "", "") + "<protNFe><infProt><nProt>2</nProt></infProt></protNFe></procNFe>",
         [](const TNFe& n) { return Int(n.Ide.nNF) + "|" + n.procNFe.nProt; }, "9|2"},
    };
    for (const TRegra& r : regras) {
        TNFe n;
        TNFeXmlReader leitor(n);
        leitor.Arquivo = r.xml;
        try {
            leitor.LerXml();
            EXPECT_EQ(r.valor(n), r.esperado) << r.nome;
        } catch (const Exception& e) {
            ADD_FAILURE() << r.nome << ": " << e.what();
        }
    }
}

TEST(NFeXmlReaderRegras, ListsAreAppendedOrEmptiedAsTheirGroupSays)
{
    const std::string xml = Documento("4.00", "<NFref><refNFe>1</refNFe></NFref>", "<autXML><CPF>1</CPF></autXML>",
                                      Item("<ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>"),
                                      "<transp><vol><qVol>1</qVol></vol></transp>");
    TNFe n;
    n.pag.New();
    Ler(n, xml);
    Ler(n, xml);
    EXPECT_EQ(n.autXML.Count(), 2);
    EXPECT_EQ(n.Det.Count(), 2);
    EXPECT_EQ(n.Ide.NFref.Count(), 2);
    EXPECT_EQ(n.Transp.Vol.Count(), 1);  // emptied with its group
    EXPECT_EQ(n.pag.Count(), 0);         // a 4.00 document without pag has no payment
}

// A text that is no NF-e raises, and the message names what is wrong.
TEST(NFeXmlReaderFalhas, TextsThatAreNoNFeRaiseNamingTheElement)
{
    const std::string ns = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
    const struct {
        const char* nome;
        std::string xml;
        const char* noErro;
    } casos[] = {
        {"empty", "", "não carregado"},
        {"blanks only", "   ", "mal formado"},
        {"not well-formed", "<NFe" + ns + "><infNFe Id=\"NFe1\" versao=\"4.00\"><ide></infNFe></NFe>", "mal formado"},
        {"a batch instead of an NF-e", "<enviNFe" + ns + "><NFe/></enviNFe>", "infNFe"},
        {"no Id", "<NFe" + ns + "><infNFe versao=\"4.00\"/></NFe>", "Id"},
        {"no versao", "<NFe" + ns + "><infNFe Id=\"NFe1\"/></NFe>", "versao"},
        {"versao no number", "<NFe" + ns + "><infNFe Id=\"NFe1\" versao=\"quatro\"/></NFe>", "versao"},
        {"no namespace", "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"/></NFe>", "Elemento NFe sem o namespace da NF-e"},
        {"another namespace", "<NFe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infNFe Id=\"NFe1\" versao=\"4.00\"/></NFe>",
         "Elemento NFe no namespace \"http://www.portalfiscal.inf.br/cte\""},
        {"a group of another namespace",
         Documento("4.00", "", "<dest xmlns=\"urn:outro\"><CNPJ>11222333000181</CNPJ></dest>", ""), "Elemento dest no namespace"},
        {"an element that left the namespace",
         Documento("4.00", "<nNF xmlns=\"\">5</nNF>", "", ""), "Elemento nNF sem o namespace"},
        {"a processed document whose NFe is of another namespace",
         "<nfeProc" + ns + "><NFe xmlns=\"urn:x\"><infNFe Id=\"NFe1\" versao=\"4.00\"/></NFe></nfeProc>", "Elemento NFe no namespace"},
    };
    for (const auto& c : casos) {
        TNFe n;
        TNFeXmlReader leitor(n);
        leitor.Arquivo = c.xml;
        try {
            leitor.LerXml();
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const ENFeXmlReaderException& e) {
            EXPECT_NE(std::string(e.what()).find(c.noErro), std::string::npos) << c.nome << ": " << e.what();
        }
    }
}

// No decimal type of the NF-e has a sign or a comma: "-1.00" and "1,50" fail the reading naming the
// element (they were read as -1 and 1.5), and the schema's form is still read.
TEST(NFeXmlReaderFalhas, DecimalsInAFormTheSchemaRefusesFailNamingTheElement)
{
    const struct {
        const char* texto;
        bool aceito;
        const char* valor;
    } casos[] = {{"-1.00", false, "55.55"}, {"1,50", false, "55.55"}, {"1.234,56", false, "55.55"}, {"-0", false, "55.55"},
                 {"1.50", true, "1.5"}, {"1234.56", true, "1234.56"}, {"0", true, "0"}};
    for (const auto& c : casos) {
        TNFe n;
        n.Total.ICMSTot.vNF = Currency::Parse("55.55");
        TNFeXmlReader leitor(n);
        leitor.Arquivo = Documento("4.00", "", "", "", std::string("<total><ICMSTot><vNF>") + c.texto + "</vNF></ICMSTot></total>");
        EXPECT_EQ(leitor.LerXml(), c.aceito) << c.texto;
        EXPECT_EQ(n.Total.ICMSTot.vNF, Currency::Parse(c.valor)) << c.texto;
        if (!c.aceito) {
            ASSERT_EQ(leitor.ListaDeAlertas.Count(), 1) << c.texto;
            EXPECT_NE(leitor.ListaDeAlertas[0].find("Elemento ICMSTot/vNF inválido"), std::string::npos)
                << c.texto << ": " << leitor.ListaDeAlertas[0];
        }
    }
    // An item's tax base alike.
    TNFe n;
    TNFeXmlReader leitor(n);
    leitor.Arquivo = Documento("4.00", "", "", Item("<ICMS><ICMS00><CST>00</CST><vBC>-10.00</vBC></ICMS00></ICMS>"));
    EXPECT_FALSE(leitor.LerXml());
    ASSERT_EQ(leitor.ListaDeAlertas.Count(), 1);
    EXPECT_NE(leitor.ListaDeAlertas[0].find("vBC inválido"), std::string::npos) << leitor.ListaDeAlertas[0];
}

// A value that does not convert fails the reading with the element named in the alerts, and is never
// taken for another value: the property it would have filled keeps what it held.
TEST(NFeXmlReaderFalhas, BadValuesFailTheReadingNamingTheElement)
{
    const auto antes = [](TNFe& n) {
        n.Ide.nNF = 777;
        n.Ide.tpNF = TTipoNFe::tnSaida;
        n.Ide.tpImp = TREVuTipoImpressao::tiNFCe;
        n.Ide.dEmi = EncodeDate(2020, 1, 2);
        n.Emit.EnderEmit.cMun = 4106902;
        n.Total.ICMSTot.vNF = Currency::Parse("55,55");
        n.infRespTec.idCSRT = 3;
    };
    const struct {
        const char* nome;
        std::string xml;
        const char* elemento;
        std::function<std::string(const TNFe&)> valor;  // the property the bad value was for
    } casos[] = {
        {"number with a sign", Documento("4.00", "<nNF>-5</nNF>", "", ""), "ide/nNF", [](const TNFe& n) { return Int(n.Ide.nNF); }},
        {"number with a point", Documento("4.00", "<nNF>1.9</nNF>", "", ""), "ide/nNF", [](const TNFe& n) { return Int(n.Ide.nNF); }},
        {"number beyond an integer", Documento("4.00", "<nNF>99999999999</nNF>", "", ""), "ide/nNF",
         [](const TNFe& n) { return Int(n.Ide.nNF); }},
        {"number with letters",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><emit><enderEmit>"
         "<cMun>41O6902</cMun></enderEmit></emit></infNFe></NFe>",
         "enderEmit/cMun", [](const TNFe& n) { return Int(n.Emit.EnderEmit.cMun); }},
        {"decimal that is no number", Documento("4.00", "", "", "", "<total><ICMSTot><vNF>R$ 10,00</vNF></ICMSTot></total>"),
         "ICMSTot/vNF", [](const TNFe& n) { return Moeda(n.Total.ICMSTot.vNF); }},
        {"decimal beyond money", Documento("4.00", "", "", "", "<total><ICMSTot><vNF>1000000000000000.5</vNF></ICMSTot></total>"),
         "ICMSTot/vNF", [](const TNFe& n) { return Moeda(n.Total.ICMSTot.vNF); }},
        {"code outside its table", Documento("4.00", "<tpNF>7</tpNF>", "", ""), "ide/tpNF",
         [](const TNFe& n) { return Cod(n.Ide.tpNF); }},
        {"print code outside its table", Documento("4.00", "<tpImp>9</tpImp>", "", ""), "ide/tpImp",
         [](const TNFe& n) { return Cod(n.Ide.tpImp); }},
        {"zero date", Documento("4.00", "<dhEmi>0000-00-00T00:00:00-03:00</dhEmi>", "", ""), "ide/dhEmi",
         [](const TNFe& n) { return Data(n.Ide.dEmi); }},
        {"date that is no date", Documento("4.00", "<dhEmi>2025-02-30T10:00:00</dhEmi>", "", ""), "ide/dhEmi",
         [](const TNFe& n) { return Data(n.Ide.dEmi); }},
        {"date part of many digits", Documento("4.00", "<dhEmi>2025-02-30000000000000T10:00:00</dhEmi>", "", ""), "ide/dhEmi",
         [](const TNFe& n) { return Data(n.Ide.dEmi); }},
        {"security code id with a sign",
         Documento("4.00", "", "", "", "<infRespTec><CNPJ>11222333000181</CNPJ><idCSRT>-1</idCSRT></infRespTec>"),
         "infRespTec/idCSRT", [](const TNFe& n) { return Int(n.infRespTec.idCSRT); }},
        {"indPag outside its table", Documento("4.00", "<indPag>9</indPag>", "", ""), "ide/indPag", nullptr},
        {"payment indPag outside its table",
         Documento("4.00", "", "", "", "<pag><detPag><indPag>7</indPag><tPag>01</tPag></detPag></pag>"), "detPag/indPag", nullptr},
        {"IBSCBS CST outside its table", Documento("4.00", "", "", Item("<IBSCBS><CST>999</CST></IBSCBS>")), "IBSCBS/CST", nullptr},
        {"period that is no month",
         Documento("4.00", "", "", Item("<IBSCBS><gAjusteCompet><competApur>2026-13</competApur></gAjusteCompet></IBSCBS>")),
         "gAjusteCompet/competApur", nullptr},
        {"period missing", Documento("4.00", "", "", Item("<IBSCBS><gAjusteCompet><vIBS>1</vIBS></gAjusteCompet></IBSCBS>")),
         "competApur", nullptr},
        {"cane day that is no number", Documento("4.00", "", "", "", "<cana><forDia dia=\"x\"/></cana>"), "forDia", nullptr},
        {"cane day missing", Documento("4.00", "", "", "", "<cana><forDia/></cana>"), "forDia", nullptr},
        {"guide type outside its table",
         Documento("4.00", "", "", "", "<agropecuario><guiaTransito><tpGuia>99</tpGuia></guiaTransito></agropecuario>"),
         "guiaTransito/tpGuia", nullptr},
    };
    for (const auto& c : casos) {
        TNFe n;
        antes(n);
        const std::string anterior = c.valor ? c.valor(n) : "";
        TNFeXmlReader leitor(n);
        leitor.Arquivo = c.xml;
        try {
            EXPECT_FALSE(leitor.LerXml()) << c.nome;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.nome << ": raised " << e.what();
            continue;
        }
        ASSERT_EQ(leitor.ListaDeAlertas.Count(), 1) << c.nome;
        EXPECT_NE(leitor.ListaDeAlertas[0].find(c.elemento), std::string::npos) << c.nome << ": " << leitor.ListaDeAlertas[0];
        if (c.valor) {
            EXPECT_EQ(c.valor(n), anterior) << c.nome << ": the bad value was taken for another";
        }
    }

    // A good document read by the same reader afterwards leaves no alert behind.
    TNFe n;
    TNFeXmlReader leitor(n);
    leitor.Arquivo = Documento("4.00", "<tpNF>7</tpNF>", "", "");
    EXPECT_FALSE(leitor.LerXml());
    leitor.Arquivo = Documento("4.00", "<tpNF>1</tpNF><nNF>0012</nNF>", "", "");
    EXPECT_TRUE(leitor.LerXml());
    EXPECT_EQ(leitor.ListaDeAlertas.Count(), 0);
    EXPECT_EQ(n.Ide.nNF, 12);
}

}  // namespace nfe_xml_reader_teste
