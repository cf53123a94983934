#include "fiscal/nfse/core/REVuNFSeXClass.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Inside namespace nfse, so that its TCSTPis and TOperacao are the ones found.
namespace nfse::documento_teste {

namespace {

template <class E>
std::string Ord(E e)
{
    return std::to_string(static_cast<int>(e));
}

std::string Cur(Currency c) { return c.ToString(); }

// A document with every group filled: the RPS, the persons, the service with three items, two
// deductions and a tax line, the national groups with two deduction documents, the DPS's IBS/CBS
// group with two referenced keys and a reimbursement document, the result data, the payment with an
// instalment and one row of each further list.
void Preencher(TNFSe& n)
{
    n.IdentificacaoRps.Numero = "123";
    n.IdentificacaoRps.Serie = "A1";
    n.IdentificacaoRps.Tipo = TTipoRPS::trCupom;
    n.NomeArq = "rps-123.xml";
    n.DataEmissao = EncodeDateTime(2024, 3, 5, 14, 30, 0, 0);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no2;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.OptanteMEISimei = TnfseSimNao::snSim;
    n.IncentivadorCultural = TnfseSimNao::snSim;
    n.StatusRps = TStatusRPS::srCancelado;
    n.RpsSubstituido.Numero = "99";
    n.RpsSubstituido.Serie = "B";
    n.RpsSubstituido.Tipo = TTipoRPS::trNFConjugada;
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    n.NfseCancelamento.DataHora = EncodeDate(2024, 3, 6);
    n.NfseCancelamento.Pedido.IdentificacaoNfse.Numero = "555";
    n.NfseSubstituidora = "777";
    n.Numero = "555";
    n.CodigoVerificacao = "AB-12.3";
    n.Competencia = EncodeDate(2024, 3, 1);
    n.NfseSubstituida = "444";
    n.OutrasInformacoes = "outras";
    n.InformacoesComplementares = "complementares";
    n.ValorCredito = Currency::Parse("1.5");
    n.TipoEmissao = TTipoEmissao::teContigenciaNFSe;
    n.EmpreitadaGlobal = TEmpreitadaGlobal::EgConstrucaoCivil;
    n.ModeloNFSe = "modelo";
    n.Canhoto = TnfseCanhoto::tcRodape;
    n.LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpPrestador;
    n.verAplic = "app 1.0";
    n.OptanteSN = TOptanteSN::osnOptanteMEI;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.ChaveAcesso = "43240312345678000195000000000000555";

    n.Prestador.IdentificacaoPrestador.SetCnpj("12345678000195");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "IM-9";
    n.Prestador.RazaoSocial = "PRESTADORA LTDA";
    n.Prestador.Endereco.xMunicipio = "Porto Alegre";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909";
    n.Tomador.RazaoSocial = "TOMADOR";
    n.Tomador.TomadorExterior = TnfseSimNao::snSim;
    n.Tomador.Endereco.Bairro = "Centro";
    n.Intermediario.RazaoSocial = "INTERMEDIARIO";
    n.ConstrucaoCivil.CodigoObra = "OBRA-1";
    n.Transportadora.xNomeTrans = "TRANSPORTES";
    n.Emitente.RazaoSocial = "EMITENTE";

    auto& v = n.Servico.Valores;
    v.ValorServicos = Currency(300);
    v.ValorLiquidoNfse = Currency::Parse("1234.5");
    v.Aliquota = 2.5;
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.tribMun.tpBM = TtpBM::tbAliquota;
    v.tribMun.pAliq = 3.0;
    v.tribFed.CST = TCST::cst01;
    v.tribFed.vPis = Currency::Parse("1.65");
    v.totTrib.indTotTrib = TindTotTrib::indNao;
    v.totTrib.vTotTribFed = Currency(10);
    for (int d = 1; d <= 2; ++d) {
        auto& doc = v.DocDeducao.New();
        doc.chNFe = "chave-" + std::to_string(d);
        doc.NFSeMun.nNFSeMun = "mun-" + std::to_string(d);
        doc.fornec.Identificacao.CpfCnpj = "fornec-" + std::to_string(d);
        doc.vDeducaoReducao = Currency(d);
    }
    n.Servico.Discriminacao = "Consultoria";
    for (int i = 1; i <= 3; ++i) {
        auto& item = n.Servico.ItemServico.New();
        item.Descricao = "ITEM " + std::to_string(i);
        item.Quantidade = i;
        item.ValorUnitario = Currency(100);
        item.DadosDeducao.ValorADeduzir = Currency(i);
        item.DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj = "parceiro";
        item.Endereco.CEP = "90000-00" + std::to_string(i);
    }
    n.Servico.Deducao.New().ValorDeduzir = Currency(5);
    n.Servico.Deducao.New().ValorDeduzir = Currency(6);
    n.Servico.Imposto.New().Descricao = "ISS";
    n.Servico.infoCompl.gItemPed.New().xItemPed = "pedido 1";
    n.Servico.comExt.vServMoeda = Currency(7);
    n.Servico.Evento.Endereco.Endereco = "Rua do Evento";

    n.CondicaoPagamento.Parcelas.New().Valor = Currency(300);
    n.Quartos.New().QtdDiarias = 2;
    n.email.New().emailCC = "copia@exemplo.com.br";
    n.Despesa.New().vDesp = Currency(8);
    n.Genericos.New().Titulo = "titulo";

    n.subst.chSubstda = "chave-substituida";
    n.subst.cMotivo = TcMotivo::cmOutros;
    n.IBSCBS.finNFSe = TfinNFSe::fnfsDebito;
    n.IBSCBS.gRefNFSe.New().refNFSe = "ref-1";
    n.IBSCBS.gRefNFSe.New().refNFSe = "ref-2";
    n.IBSCBS.dest.xNome = "DESTINATARIO";
    n.IBSCBS.dest.ender.endNac.cMun = 4314902;
    n.IBSCBS.imovel.ender.endExt.xCidade = "Lisboa";
    auto& ree = n.IBSCBS.valores.gReeRepRes.documentos.New();
    ree.dFeNacional.ChaveDFe = "dfe";
    ree.vlrReeRepRes = Currency(9);
    n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst200;
    n.IBSCBS.valores.trib.gIBSCBS.gDif.pDifMun = 4.0;
    n.infNFSe.ID = "NFS-ID";
    n.infNFSe.emit.RazaoSocial = "EMIT NACIONAL";
    n.infNFSe.valores.vTotalRet = Currency(11);
    n.infNFSe.IBSCBS.cLocalidadeIncid = 4314902;
    n.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF = Currency(12);
    n.infNFSe.IBSCBS.valores.uf.pIBSUF = 0.1;
}

}  // namespace

// --- Defaults --------------------------------------------------------------------------------------

TEST(TNFSeTest, NewDocumentAndItemHoldTheirDefaults)
{
    struct Caso {
        const char* campo;
        std::function<std::string(TNFSe&)> lido;
        std::string esperado;
    };
    const Caso casos[] = {
        {"Servico.Valores.IssRetido", [](TNFSe& n) { return Ord(n.Servico.Valores.IssRetido); },
         Ord(TnfseSituacaoTributaria::stNormal)},
        {"Tomador.TomadorExterior", [](TNFSe& n) { return Ord(n.Tomador.TomadorExterior); }, Ord(TnfseSimNao::snNao)},
        {"Tomador.AtualizaTomador", [](TNFSe& n) { return Ord(n.Tomador.AtualizaTomador); }, Ord(TnfseSimNao::snSim)},
        {"Tomador.TomadorSubstitutoTributario",
         [](TNFSe& n) { return Ord(n.Tomador.TomadorSubstitutoTributario); }, Ord(TnfseSimNao::snSim)},
        {"NaturezaOperacao", [](TNFSe& n) { return Ord(n.NaturezaOperacao); }, Ord(TnfseNaturezaOperacao::no1)},
        {"Servico.Valores.tpRetPisCofins", [](TNFSe& n) { return Ord(n.Servico.Valores.tpRetPisCofins); },
         Ord(TtpRetPisCofins::trpcNaoRetido)},
        {"Servico.Valores.CSTPis", [](TNFSe& n) { return Ord(n.Servico.Valores.CSTPis); },
         Ord(TCSTPis::cstPisVazio)},
        {"Servico.Valores.tribMun.tpBM", [](TNFSe& n) { return Ord(n.Servico.Valores.tribMun.tpBM); },
         Ord(TtpBM::tbNenhum)},
        {"Servico.Valores.tribMun.tpSusp", [](TNFSe& n) { return Ord(n.Servico.Valores.tribMun.tpSusp); },
         Ord(TtpSusp::tsNenhum)},
        {"Servico.Valores.tribMun.tpImunidade", [](TNFSe& n) { return Ord(n.Servico.Valores.tribMun.tpImunidade); },
         Ord(TtpImunidade::timNenhum)},
        {"Servico.Valores.totTrib.indTotTrib", [](TNFSe& n) { return Ord(n.Servico.Valores.totTrib.indTotTrib); },
         Ord(TindTotTrib::indSim)},
        {"IBSCBS.valores.trib.gIBSCBS.CST", [](TNFSe& n) { return Ord(n.IBSCBS.valores.trib.gIBSCBS.CST); },
         Ord(TCSTIBSCBS::cstNenhum)},
        // Fields no constructor sets start at their type's first value, even where a neighbour of
        // the same type has another default.
        {"Servico.Valores.tribFed.tpRetPisCofins",
         [](TNFSe& n) { return Ord(n.Servico.Valores.tribFed.tpRetPisCofins); },
         Ord(TtpRetPisCofins::trpiscofinscsllNaoRetido)},
        {"Intermediario.IssRetido", [](TNFSe& n) { return Ord(n.Intermediario.IssRetido); },
         Ord(TnfseSituacaoTributaria::stRetencao)},
        {"Servico.LocalPrestacao", [](TNFSe& n) { return Ord(n.Servico.LocalPrestacao); },
         Ord(TLocalPrestacao::lpMunicipio)},
        {"OptanteSimplesNacional", [](TNFSe& n) { return Ord(n.OptanteSimplesNacional); }, Ord(TnfseSimNao::snNao)},
        {"EmpreitadaGlobal", [](TNFSe& n) { return Ord(n.EmpreitadaGlobal); }, Ord(TEmpreitadaGlobal::EgOutros)},
        {"Producao", [](TNFSe& n) { return Ord(n.Producao); }, Ord(TnfseSimNao::snSim)},
        {"DataEmissao", [](TNFSe& n) { return std::to_string(n.DataEmissao.Value()); }, std::to_string(0.0)},
        {"Servico.Valores.ValorServicos", [](TNFSe& n) { return Cur(n.Servico.Valores.ValorServicos); }, "0"},
        {"infNFSe.cLocIncid", [](TNFSe& n) { return std::to_string(n.infNFSe.cLocIncid); }, "0"},
        // A new service item.
        {"ItemServico.Unidade", [](TNFSe& n) { return n.Servico.ItemServico.New().Unidade; }, "UN"},
        {"ItemServico.CodServ", [](TNFSe& n) { return n.Servico.ItemServico.New().CodServ; }, ""},
        {"ItemServico.IssRetido", [](TNFSe& n) { return Ord(n.Servico.ItemServico.New().IssRetido); },
         Ord(TnfseSituacaoTributaria::stRetencao)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        TNFSe n;
        EXPECT_EQ(c.lido(n), c.esperado);
    }
}

// --- Clear -----------------------------------------------------------------------------------------

TEST(TNFSeTest, ClearResetsOnlyItsFieldsAndEmptiesTheSevenLists)
{
    struct Caso {
        const char* campo;
        std::function<std::string(const TNFSe&)> lido;
        const char* depois;  // nullptr: the value before Clear stays
    };
    const Caso casos[] = {
        // What Clear resets.
        {"NomeArq", [](const TNFSe& n) { return n.NomeArq; }, ""},
        {"IdentificacaoRps.Tipo", [](const TNFSe& n) { return Ord(n.IdentificacaoRps.Tipo); }, "0"},
        {"DataEmissao", [](const TNFSe& n) { return std::to_string(n.DataEmissao.Value()); }, "0.000000"},
        {"NaturezaOperacao", [](const TNFSe& n) { return Ord(n.NaturezaOperacao); }, "1"},
        {"RegimeEspecialTributacao", [](const TNFSe& n) { return Ord(n.RegimeEspecialTributacao); }, "0"},
        {"OptanteSimplesNacional", [](const TNFSe& n) { return Ord(n.OptanteSimplesNacional); }, "1"},
        {"OptanteMEISimei", [](const TNFSe& n) { return Ord(n.OptanteMEISimei); }, "1"},
        {"IncentivadorCultural", [](const TNFSe& n) { return Ord(n.IncentivadorCultural); }, "1"},
        {"StatusRps", [](const TNFSe& n) { return Ord(n.StatusRps); }, "0"},
        {"RpsSubstituido", [](const TNFSe& n) {
             return n.RpsSubstituido.Numero + "|" + n.RpsSubstituido.Serie + "|" + Ord(n.RpsSubstituido.Tipo);
         }, "||0"},
        {"SituacaoNfse", [](const TNFSe& n) { return Ord(n.SituacaoNfse); }, "0"},
        {"NfseCancelamento.DataHora",
         [](const TNFSe& n) { return std::to_string(n.NfseCancelamento.DataHora.Value()); }, "0.000000"},
        {"NfseSubstituidora", [](const TNFSe& n) { return n.NfseSubstituidora; }, ""},
        {"Numero", [](const TNFSe& n) { return n.Numero; }, ""},
        {"CodigoVerificacao", [](const TNFSe& n) { return n.CodigoVerificacao; }, ""},
        {"Competencia", [](const TNFSe& n) { return std::to_string(n.Competencia.Value()); }, "0.000000"},
        {"NfseSubstituida", [](const TNFSe& n) { return n.NfseSubstituida; }, ""},
        {"OutrasInformacoes", [](const TNFSe& n) { return n.OutrasInformacoes; }, ""},
        {"InformacoesComplementares", [](const TNFSe& n) { return n.InformacoesComplementares; }, ""},
        {"ValorCredito", [](const TNFSe& n) { return Cur(n.ValorCredito); }, "0"},
        {"TipoEmissao", [](const TNFSe& n) { return Ord(n.TipoEmissao); }, "0"},
        {"EmpreitadaGlobal", [](const TNFSe& n) { return Ord(n.EmpreitadaGlobal); }, "1"},
        {"ModeloNFSe", [](const TNFSe& n) { return n.ModeloNFSe; }, ""},
        {"Canhoto", [](const TNFSe& n) { return Ord(n.Canhoto); }, "0"},
        {"LogradouLocalPrestacaoServico", [](const TNFSe& n) { return Ord(n.LogradouLocalPrestacaoServico); }, "0"},
        {"verAplic", [](const TNFSe& n) { return n.verAplic; }, ""},
        {"OptanteSN", [](const TNFSe& n) { return Ord(n.OptanteSN); }, "0"},
        {"RegimeApuracaoSN", [](const TNFSe& n) { return Ord(n.RegimeApuracaoSN); }, "0"},
        {"the seven lists", [](const TNFSe& n) {
             return std::to_string(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() +
                                   n.CondicaoPagamento.Parcelas.Count() + n.Quartos.Count() + n.email.Count() +
                                   n.Despesa.Count() + n.Genericos.Count());
         }, "0"},
        // What Clear leaves: the RPS number and series, the persons, the values and the groups.
        {"IdentificacaoRps.Numero/Serie",
         [](const TNFSe& n) { return n.IdentificacaoRps.Numero + "/" + n.IdentificacaoRps.Serie; }, nullptr},
        {"Prestador", [](const TNFSe& n) {
             return n.Prestador.IdentificacaoPrestador.Cnpj() + n.Prestador.RazaoSocial + n.Prestador.Endereco.xMunicipio;
         }, nullptr},
        {"Tomador", [](const TNFSe& n) {
             return n.Tomador.IdentificacaoTomador.CpfCnpj + n.Tomador.RazaoSocial + Ord(n.Tomador.TomadorExterior);
         }, nullptr},
        {"Servico.Valores", [](const TNFSe& n) {
             return Cur(n.Servico.Valores.ValorServicos) + " " + Cur(n.Servico.Valores.ValorLiquidoNfse) + " " +
                    Ord(n.Servico.Valores.IssRetido);
         }, nullptr},
        {"Servico.Discriminacao and Imposto",
         [](const TNFSe& n) { return n.Servico.Discriminacao + std::to_string(n.Servico.Imposto.Count()); }, nullptr},
        {"ChaveAcesso", [](const TNFSe& n) { return n.ChaveAcesso; }, nullptr},
        {"tribMun, tribFed, totTrib", [](const TNFSe& n) {
             const auto& v = n.Servico.Valores;
             return Ord(v.tribMun.tpBM) + Ord(v.tribFed.CST) + Cur(v.tribFed.vPis) + Ord(v.totTrib.indTotTrib);
         }, nullptr},
        {"DocDeducao", [](const TNFSe& n) {
             const auto& l = n.Servico.Valores.DocDeducao;
             return std::to_string(l.Count()) + l[1].chNFe + l[1].fornec.Identificacao.CpfCnpj;
         }, nullptr},
        {"subst", [](const TNFSe& n) { return n.subst.chSubstda + Ord(n.subst.cMotivo); }, nullptr},
        {"IBSCBS", [](const TNFSe& n) {
             return Ord(n.IBSCBS.finNFSe) + std::to_string(n.IBSCBS.gRefNFSe.Count()) + n.IBSCBS.dest.xNome +
                    std::to_string(n.IBSCBS.valores.gReeRepRes.documentos.Count()) +
                    Ord(n.IBSCBS.valores.trib.gIBSCBS.CST);
         }, nullptr},
        {"infNFSe", [](const TNFSe& n) {
             return n.infNFSe.ID + n.infNFSe.emit.RazaoSocial + Cur(n.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF);
         }, nullptr},
    };
    TNFSe antes;
    Preencher(antes);
    TNFSe n(antes);
    n.Clear();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        if (c.depois) {
            EXPECT_EQ(c.lido(n), c.depois);
            EXPECT_NE(c.lido(antes), c.depois) << "the fixture does not set this field";
        } else {
            EXPECT_EQ(c.lido(n), c.lido(antes));
        }
    }
}

// --- LinkNFSe --------------------------------------------------------------------------------------

TEST(TNFSeTest, LinkNFSeFillsTheTemplate)
{
    struct Caso {
        const char* caso;
        std::function<void(TNFSe&, TLinkNFSeParam&)> preparar;
        std::string esperado;
    };
    const auto pro = [](std::string modelo) {
        return [modelo](TNFSe&, TLinkNFSeParam& p) { p.ProLinkURL = modelo; };
    };
    const Caso casos[] = {
        {"code of letters and digits and the date in a format",
         [](TNFSe& n, TLinkNFSeParam& p) {
             n.CodigoVerificacao = "AB-12.3";
             n.DataEmissao = EncodeDateTime(2024, 3, 5, 14, 30, 0, 0);
             p.ProLinkURL = "c=%CodVerifSoAlfanum%&d=%DataEmissao:DD-MM-YYYY%";
         },
         "c=AB123&d=05-03-2024"},
        {"Ambiente 1 takes the homologation template",
         [](TNFSe&, TLinkNFSeParam& p) { p.Ambiente = 1; p.ProLinkURL = "pro"; p.HomLinkURL = "hom"; }, "hom"},
        {"Ambiente 2 too", [](TNFSe&, TLinkNFSeParam& p) { p.Ambiente = 2; p.ProLinkURL = "pro"; p.HomLinkURL = "hom"; },
         "hom"},
        {"Ambiente 0 the production one", [](TNFSe&, TLinkNFSeParam& p) { p.ProLinkURL = "pro"; p.HomLinkURL = "hom"; },
         "pro"},
        {"a preset number wins over the document's",
         [](TNFSe& n, TLinkNFSeParam& p) { n.Numero = "555"; p.NumNFSe = "42"; p.ProLinkURL = "n=%NumeroNFSe%"; },
         "n=42"},
        {"an empty number is the document's",
         [](TNFSe& n, TLinkNFSeParam& p) { n.Numero = "555"; p.ProLinkURL = "n=%NumeroNFSe%"; }, "n=555"},
        {"CPF of 11 characters masked",
         [](TNFSe&, TLinkNFSeParam& p) { p.CNPJ = "12345678909"; p.ProLinkURL = "%CnpjComMascara%"; },
         "123.456.789-09"},
        {"CNPJ of 14 characters masked",
         [](TNFSe& n, TLinkNFSeParam& p) {
             n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
             p.ProLinkURL = "%CnpjComMascara%";
         },
         "12.345.678/0001-95"},
        {"a masked CNPJ counts its letters and digits only",
         [](TNFSe&, TLinkNFSeParam& p) { p.CNPJ = "12 345 678 0001 95"; p.ProLinkURL = "%CnpjComMascara%"; },
         "12.345.678/0001-95"},
        {"an alphanumeric CNPJ keeps its letters",
         [](TNFSe&, TLinkNFSeParam& p) { p.CNPJ = "12ABC34501DE35"; p.ProLinkURL = "%CnpjComMascara%"; },
         "12.ABC.345/01DE-35"},
        {"13 characters stay unchanged",
         [](TNFSe&, TLinkNFSeParam& p) { p.CNPJ = "1234567800019"; p.ProLinkURL = "%CnpjComMascara%|%Cnpj%"; },
         "1234567800019|1234567800019"},
        {"the municipality's letters and digits in lower case",
         [](TNFSe&, TLinkNFSeParam& p) { p.xMunicipio = "Porto Alegre-RS 2"; p.ProLinkURL = "https://%xMunicipio%.br"; },
         "https://portoalegrers2.br"},
        {"accented letters are letters",
         [](TNFSe&, TLinkNFSeParam& p) { p.xMunicipio = "SÃO JOSÉ × 1"; p.ProLinkURL = "%xMunicipio%"; }, "sãojosé1"},
        {"the value in the settings' number format",
         [](TNFSe& n, TLinkNFSeParam& p) {
             n.Servico.Valores.ValorLiquidoNfse = Currency::Parse("1234.5");
             p.ProLinkURL = "v=%ValorServico%";
         },
         "v=1234,5"},
        {"every placeholder filled from the document",
         [](TNFSe& n, TLinkNFSeParam& p) {
             n.CodigoVerificacao = "X-1";
             n.ChaveAcesso = "CHAVE";
             n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "IM9";
             n.infNFSe.ID = "ID7";
             p.ProLinkURL = "%CodVerif%;%ChaveAcesso%;%InscMunic%;%ID%";
         },
         "X-1;CHAVE;IM9;ID7"},
        {"every occurrence, case as it stands",
         [](TNFSe& n, TLinkNFSeParam& p) { n.infNFSe.ID = "7"; p.ProLinkURL = "%ID%/%ID%/%id%"; }, "7/7/%id%"},
        {"an empty date format is day/month/year",
         [](TNFSe& n, TLinkNFSeParam& p) {
             n.DataEmissao = EncodeDate(2024, 3, 5);
             p.ProLinkURL = "%DataEmissao:%|%DataEmissao:%";
         },
         "05/03/2024|05/03/2024"},
        {"the date token without its closing sign stays",
         [](TNFSe& n, TLinkNFSeParam& p) { n.DataEmissao = EncodeDate(2024, 3, 5); p.ProLinkURL = "d=%DataEmissao:YYYY"; },
         "d=%DataEmissao:YYYY"},
        {"a template without placeholders stays", pro("https://nfse.exemplo.gov.br/consulta"),
         "https://nfse.exemplo.gov.br/consulta"},
        {"an empty template gives an empty link", pro(""), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TNFSe n;
        TLinkNFSeParam p;
        c.preparar(n, p);
        EXPECT_EQ(n.LinkNFSe(&p, TFormatSettings::PtBR()), c.esperado);
    }
}

TEST(TNFSeTest, LinkNFSeWithoutParametersIsEmptyAndTheParametersKeepWhatWasFilled)
{
    TNFSe n;
    Preencher(n);
    EXPECT_EQ(n.LinkNFSe(nullptr, TFormatSettings::PtBR()), "");

    TLinkNFSeParam p;
    p.ProLinkURL = "v=%ValorServico%";
    EXPECT_EQ(n.LinkNFSe(&p, TFormatSettings::Invariant()), "v=1234.5");
    EXPECT_EQ(p.ValorServico, "1234.5");
    EXPECT_EQ(p.NumNFSe, "555");
    EXPECT_EQ(p.CodVerificacao, "AB-12.3");
    EXPECT_EQ(p.CNPJ, "12345678000195");
    EXPECT_EQ(p.InscMun, "IM-9");
    EXPECT_EQ(p.ID, "NFS-ID");
    EXPECT_EQ(p.ChaveAcesso, n.ChaveAcesso);
    // Filled once, the parameters are no longer taken from the document.
    n.Servico.Valores.ValorLiquidoNfse = Currency(1);
    EXPECT_EQ(n.LinkNFSe(&p, TFormatSettings::PtBR()), "v=1234.5");
}

// --- Copies and lists --------------------------------------------------------------------------------

TEST(TNFSeTest, CopyIsDeepAndIndependentOfItsSource)
{
    TNFSe fonte;
    Preencher(fonte);
    TNFSe copia(fonte);
    TNFSe atribuida;
    atribuida.Assign(fonte);

    for (TNFSe* c : {&copia, &atribuida}) {
        EXPECT_EQ(c->Servico.ItemServico.Count(), 3);
        EXPECT_EQ(c->Servico.ItemServico[2].Endereco.CEP, "90000-003");
        EXPECT_EQ(c->Servico.Valores.DocDeducao.Count(), 2);
        EXPECT_EQ(c->Servico.Valores.DocDeducao[1].NFSeMun.nNFSeMun, "mun-2");
        EXPECT_EQ(c->IBSCBS.gRefNFSe.Count(), 2);
        EXPECT_EQ(c->IBSCBS.gRefNFSe[1].refNFSe, "ref-2");
        EXPECT_EQ(c->IBSCBS.valores.gReeRepRes.documentos[0].vlrReeRepRes, Currency(9));
        EXPECT_EQ(c->infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF, Currency(12));
        EXPECT_EQ(c->Prestador.IdentificacaoPrestador.Cnpj(), "12345678000195");
    }

    copia.Servico.ItemServico[0].Descricao = "MUDADO";
    copia.Servico.ItemServico[1].DadosDeducao.ValorADeduzir = Currency(99);
    copia.Servico.ItemServico.New();
    copia.Servico.Valores.DocDeducao[0].fornec.Identificacao.CpfCnpj = "outro";
    copia.Servico.Valores.DocDeducao.Clear();
    copia.Servico.Valores.tribMun.tpBM = TtpBM::tbIsencao;
    copia.IBSCBS.gRefNFSe[0].refNFSe = "mudada";
    copia.IBSCBS.gRefNFSe.New();
    copia.IBSCBS.valores.gReeRepRes.documentos[0].dFeNacional.ChaveDFe = "outra";
    copia.IBSCBS.dest.ender.endNac.cMun = 1;
    copia.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF = Currency(0);
    copia.Prestador.IdentificacaoPrestador.SetCnpj("");
    copia.Quartos[0].QtdDiarias = 9;
    copia.Servico.infoCompl.gItemPed.Clear();

    EXPECT_EQ(fonte.Servico.ItemServico.Count(), 3);
    EXPECT_EQ(fonte.Servico.ItemServico[0].Descricao, "ITEM 1");
    EXPECT_EQ(fonte.Servico.ItemServico[1].DadosDeducao.ValorADeduzir, Currency(2));
    EXPECT_EQ(fonte.Servico.Valores.DocDeducao.Count(), 2);
    EXPECT_EQ(fonte.Servico.Valores.DocDeducao[0].fornec.Identificacao.CpfCnpj, "fornec-1");
    EXPECT_EQ(fonte.Servico.Valores.tribMun.tpBM, TtpBM::tbAliquota);
    EXPECT_EQ(fonte.IBSCBS.gRefNFSe.Count(), 2);
    EXPECT_EQ(fonte.IBSCBS.gRefNFSe[0].refNFSe, "ref-1");
    EXPECT_EQ(fonte.IBSCBS.valores.gReeRepRes.documentos[0].dFeNacional.ChaveDFe, "dfe");
    EXPECT_EQ(fonte.IBSCBS.dest.ender.endNac.cMun, 4314902);
    EXPECT_EQ(fonte.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF, Currency(12));
    EXPECT_EQ(fonte.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    EXPECT_EQ(fonte.Quartos[0].QtdDiarias, 2);
    EXPECT_EQ(fonte.Servico.infoCompl.gItemPed.Count(), 1);
    EXPECT_EQ(atribuida.Servico.ItemServico[0].Descricao, "ITEM 1");
}

TEST(TNFSeTest, AssignedItemListsAreCopiedAndHandedOverListsBelongToTheDocument)
{
    TNFSe n;
    Preencher(n);

    // Items and instalments: the document gets copies; the caller's list stays its own.
    TItemServicoCollection itens;
    itens.New().Descricao = "NOVO";
    n.Servico.ItemServico = itens;
    itens[0].Descricao = "DEPOIS";
    itens.New();
    EXPECT_EQ(n.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "NOVO");
    TParcelasCollection parcelas;
    parcelas.New().Parcela = "1/2";
    parcelas.New().Parcela = "2/2";
    n.CondicaoPagamento.Parcelas = parcelas;
    parcelas.Clear();
    EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);

    // The lists handed over: the document owns the very items given, replacing (and freeing) its
    // own; the caller's list is left empty, so nothing is freed twice.
    TDocDeducaoCollection docs;
    docs.New().chNFSe = "d1";
    docs.New().chNFSe = "d2";
    const auto* docDado = &docs[1];
    n.Servico.Valores.DocDeducao = std::move(docs);
    EXPECT_EQ(&n.Servico.Valores.DocDeducao[1], docDado);
    EXPECT_EQ(n.Servico.Valores.DocDeducao[0].chNFSe, "d1");
    EXPECT_EQ(docs.Count(), 0);  // NOLINT(bugprone-use-after-move): the list was handed over

    TgRefNFSeCollection refs;
    refs.New().refNFSe = "r";
    const auto* refDada = &refs[0];
    n.IBSCBS.gRefNFSe = std::move(refs);
    EXPECT_EQ(n.IBSCBS.gRefNFSe.Count(), 1);
    EXPECT_EQ(&n.IBSCBS.gRefNFSe[0], refDada);

    TdocumentosCollection documentos;
    documentos.New();
    documentos.New();
    n.IBSCBS.valores.gReeRepRes.documentos = std::move(documentos);
    EXPECT_EQ(n.IBSCBS.valores.gReeRepRes.documentos.Count(), 2);

    TDeducaoCollection deducoes;
    deducoes.New();
    n.Servico.Deducao = std::move(deducoes);
    TImpostoCollection impostos;
    impostos.New();
    impostos.New();
    n.Servico.Imposto = std::move(impostos);
    TQuartoCollection quartos;
    quartos.New().QtdHospedes = 3;
    const auto* quartoDado = &quartos[0];
    n.Quartos = std::move(quartos);
    TDespesaCollection despesas;
    despesas.New();
    n.Despesa = std::move(despesas);
    TemailCollection emails;
    emails.New();
    n.email = std::move(emails);
    TGenericosCollection genericos;
    genericos.New();
    n.Genericos = std::move(genericos);
    EXPECT_EQ(n.Servico.Deducao.Count() + n.Servico.Imposto.Count() + n.Despesa.Count() + n.email.Count() +
                  n.Genericos.Count(),
              6);
    EXPECT_EQ(&n.Quartos[0], quartoDado);

    // A copy of the document holds its own copies of what was handed over.
    TNFSe copia(n);
    EXPECT_NE(&copia.Servico.Valores.DocDeducao[1], docDado);
    EXPECT_EQ(copia.Servico.Valores.DocDeducao[1].chNFSe, "d2");
}

TEST(TNFSeTest, AnItemIndexOutOfRangeRaisesTheListError)
{
    TNFSe n;
    Preencher(n);
    for (int indice : {-1, 3, 100}) {
        SCOPED_TRACE(indice);
        EXPECT_THROW(n.Servico.ItemServico.Items(indice), EListError);
        EXPECT_THROW(n.Servico.ItemServico.SetItem(indice, std::make_unique<TItemServicoCollectionItem>()), EListError);
    }
    EXPECT_THROW(n.IBSCBS.gRefNFSe[2], EListError);
    EXPECT_EQ(n.Servico.ItemServico[2].Descricao, "ITEM 3");
}

}  // namespace nfse::documento_teste
