#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <functional>

namespace cte_teste {

using namespace cte;

std::string ChaveNFe(int numero)
{
    return GerarChaveAcesso(35, kCNPJRemetente, 1, EncodeDate(2025, 6, 2), numero, 1, 10203040, 55);
}

namespace {

void Endereco(TEndereco& e, const char* xLgr, int cMun, const char* xMun, const char* uf, int cep)
{
    e.xLgr = xLgr;
    e.nro = "250";
    e.xBairro = "CENTRO";
    e.cMun = cMun;
    e.xMun = xMun;
    e.UF = uf;
    e.CEP = cep;
}

void UnidadesDeCarga(TinfUnidCargaCollection& lista, const char* id)
{
    TinfUnidCargaCollectionItem& u = lista.New();
    u.tpUnidCarga = TUnidCarga::ucContainer;
    u.idUnidCarga = id;
    u.lacUnidCarga.New().nLacre = "LAC-900";
    u.qtdRat = 1.5;
}

}  // namespace

void PreencherCTeRodo(TCTe& c, TDocumentosCarga documentos)
{
    c.infCTe.versao = 4.00;
    TIde& ide = c.ide;
    ide.cUF = 35;
    ide.cCT = 12345678;
    ide.CFOP = 6353;
    ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
    ide.modelo = 57;
    ide.serie = 1;
    ide.nCT = 123;
    ide.dhEmi = EncodeDateTime(2025, 6, 10, 10, 20, 30, 0);
    ide.tpImp = TREVuTipoImpressao::tiRetrato;
    ide.tpEmis = TREVuTipoEmissao::teNormal;
    ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ide.tpCTe = TdcteTipoCTe::tcNormal;
    ide.procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quelvar 1.0";
    ide.cMunEnv = 3550308;
    ide.xMunEnv = "SAO PAULO";
    ide.UFEnv = "SP";
    ide.modal = TModal::mdRodoviario;
    ide.tpServ = TdcteTipoServico::tsNormal;
    ide.cMunIni = 3550308;
    ide.xMunIni = "SAO PAULO";
    ide.UFIni = "SP";
    ide.cMunFim = 3304557;
    ide.xMunFim = "RIO DE JANEIRO";
    ide.UFFim = "RJ";
    ide.retira = TdcteRetira::rtNao;
    ide.indIEToma = TindIEDest::inContribuinte;
    ide.toma03.Toma = TdcteTomador::tmRemetente;

    c.Compl.xObs = "Entrega em horario comercial";
    c.Compl.Entrega.TipoData = TdcteTipoDataPeriodo::tdSemData;
    c.Compl.Entrega.TipoHora = TdcteTipoHorarioIntervalo::thSemHorario;

    TEmit& e = c.emit;
    e.CNPJ = kCNPJEmitente;
    e.IE = kIEEmitente;
    e.xNome = "TRANSPORTADORA QUELVAR LTDA";
    e.xFant = "QUELVAR CARGAS";
    e.enderEmit.xLgr = "AVENIDA PAULISTA";
    e.enderEmit.nro = "1000";
    e.enderEmit.xBairro = "BELA VISTA";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.CEP = 1310100;
    e.enderEmit.UF = "SP";
    e.enderEmit.fone = "(11) 3333-4444";
    e.CRT = TCRT::crtRegimeNormal;

    c.rem.CNPJCPF = kCNPJRemetente;
    c.rem.IE = "ISENTO";
    c.rem.xNome = "INDUSTRIA REMETENTE SA";
    c.rem.fone = "1140041234";
    Endereco(c.rem.enderReme, "RUA DAS FABRICAS", 3550308, "SAO PAULO", "SP", 2001000);

    c.dest.CNPJCPF = kCPFDestinatario;
    c.dest.xNome = "JOAO DA SILVA";
    Endereco(c.dest.enderDest, "RUA DO OUVIDOR", 3304557, "RIO DE JANEIRO", "RJ", 20040030);

    c.vPrest.vTPrest = Currency(1500);
    c.vPrest.vRec = Currency(1500);
    {
        TCompCollectionItem& p = c.vPrest.Comp.New();
        p.xNome = "FRETE PESO";
        p.vComp = Currency(1200);
        TCompCollectionItem& q = c.vPrest.Comp.New();
        q.xNome = "PEDAGIO";
        q.vComp = Currency(300);
    }
    c.imp.ICMS.SituTrib = TCSTIcms::cst00;
    c.imp.ICMS.ICMS00.CST = TCSTIcms::cst00;
    c.imp.ICMS.ICMS00.vBC = Currency(1500);
    c.imp.ICMS.ICMS00.pICMS = Currency(12);
    c.imp.ICMS.ICMS00.vICMS = Currency(180);
    c.imp.vTotTrib = Currency(180);

    TInfCTeNorm& n = c.infCTeNorm;
    n.infCarga.vCarga = Currency(25000);
    n.infCarga.proPred = "ELETRONICOS";
    {
        TInfQCollectionItem& q = n.infCarga.infQ.New();
        q.cUnid = TUnidMed::uKG;
        q.tpMed = "PESO BRUTO";
        q.qCarga = Currency::FromScaled(12345678, 4);
    }
    n.infCarga.vCargaAverb = Currency(25000);

    if (documentos == TDocumentosCarga::NFe) {
        TInfNFeCollectionItem& a = n.infDoc.infNFe.New();
        a.chave = ChaveNFe(1001);
        TinfUnidTranspCollectionItem& t = a.infUnidTransp.New();
        t.tpUnidTransp = TUnidTransp::utRodoTracao;
        t.idUnidTransp = "ABC1D23";
        t.lacUnidTransp.New().nLacre = "LAC-100";
        UnidadesDeCarga(t.infUnidCarga, "CONT01");
        t.qtdRat = 2;
        TInfNFeCollectionItem& b = n.infDoc.infNFe.New();
        b.chave = ChaveNFe(1002);
        b.dPrev = EncodeDate(2025, 6, 12);
    } else {
        TInfNFCollectionItem& nf = n.infDoc.infNF.New();
        nf.modelo = TdcteModeloNF::moNF011AAvulsa;
        nf.serie = "1";
        nf.nDoc = "4567";
        nf.dEmi = EncodeDate(2025, 6, 9);
        nf.vBC = Currency(20000);
        nf.vICMS = Currency(2400);
        nf.vProd = Currency(25000);
        nf.vNF = Currency(25000);
        nf.nCFOP = 6102;
        nf.nPeso = Currency::FromScaled(1234567, 3);
        UnidadesDeCarga(nf.infUnidCarga, "PALETE7");
    }

    n.rodo.RNTRC = "1234-567/8";
    {
        TOccCollectionItem& o = n.rodo.occ.New();
        o.serie = "1";
        o.nOcc = 77;
        o.dEmi = EncodeDate(2025, 6, 9);
        o.emiOcc.CNPJ = kCNPJRemetente;
        o.emiOcc.IE = kIEEmitente;
        o.emiOcc.UF = "SP";
    }

    n.cobr.fat.nFat = "FAT-123";
    n.cobr.fat.vOrig = Currency(1500);
    n.cobr.fat.vLiq = Currency(1500);
    for (int i = 1; i <= 2; ++i) {
        TDupCollectionItem& d = n.cobr.dup.New();
        d.nDup = "00" + std::to_string(i);
        d.dVenc = EncodeDate(2025, 6 + i, 10);
        d.vDup = Currency(750);
    }

    c.autXML.New().CNPJCPF = kCNPJRemetente;
    c.autXML.New().CNPJCPF = kCPFDestinatario;

    c.infRespTec.CNPJ = kCNPJEmitente;
    c.infRespTec.xContato = "SUPORTE QUELVAR";
    c.infRespTec.email = "suporte@quelvar.com.br";
    c.infRespTec.fone = "11999998888";
}

std::string Texto(const TCTeXmlWriter& w, const std::string& caminho)
{
    xml::TXmlNode raiz = w.Document().Root();
    if (!raiz) return "<none>";
    const std::string nome = raiz.Name();
    if (nome.size() > 4 && nome.substr(nome.size() - 4) == "Proc") {
        for (const char* r : {"CTe", "CTeOS", "GTVe", "CTeSimp"})
            if (xml::TXmlNode n = raiz.FindChild(r)) raiz = n;
    }
    const auto arroba = caminho.find('@');
    xml::TXmlNode n = raiz.FindPath(caminho.substr(0, arroba));
    if (!n) return "<none>";
    if (arroba == std::string::npos) return n.Text();
    const std::string atributo = caminho.substr(arroba + 1);
    return n.HasAttribute(atributo) ? n.Attribute(atributo) : "<none>";
}

int Contar(const TCTeXmlWriter& w, const std::string& nome)
{
    int n = 0;
    std::function<void(xml::TXmlNode)> visitar = [&](xml::TXmlNode no) {
        if (no.Name() == nome) ++n;
        for (xml::TXmlNode f : no.Children()) visitar(f);
    };
    if (w.Document().Root()) visitar(w.Document().Root());
    return n;
}

std::string Alertas(const TCTeXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

}  // namespace cte_teste
