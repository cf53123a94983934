// The two times a print shows of one document, its issue and its authorisation, in one zone: the
// document's own. This test process runs with the machine's zone at UTC (TZ=UTC in its test
// properties), away from the -03:00 of the documents and of the authority, so that a time that went
// through the machine's zone shows.

#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/nfe/tests/NFeWriterFixtures.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace danfe_fuso_teste {

namespace {

// `nfe` written with its issue at offset `fuso` ("-03:00"), then read back from the nfeProc whose
// protocol carries `dhRecbto` as the authority wrote it: the document a print is made of.
TNFe Processada(TNFe nfe, const std::string& fuso, const std::string& dhRecbto)
{
    TNFeXmlWriter w(nfe);
    w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzManual;
    w.Opcoes().FusoHorario.Str = fuso;
    w.GerarXml();
    std::string documento = w.Document().Xml();
    documento.erase(0, documento.find("<NFe"));
    const std::string chave = nfe.infNFe.ID.substr(3);
    const std::string texto =
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + documento +
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>" + chave +
        "</chNFe><dhRecbto>" + dhRecbto + "</dhRecbto><nProt>135260000000001</nProt><digVal>AAEC</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    TNFe lida;
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = texto;
    EXPECT_TRUE(leitor.LerXml()) << (leitor.ListaDeAlertas.Count() ? leitor.ListaDeAlertas[0] : texto);
    return lida;
}

std::string Texto(const TDataSetDANFE& ds, const char* campo) { return ds.Get(campo, 0).AsString(); }

}  // namespace

TEST(DANFeFusoHorario, TheMachineRunsAtUtc)
{
    EXPECT_EQ(FusoHorarioSistemaMinutos(AgoraUTC()), 0) << "the test property TZ=UTC is not in force";
}

// Issue at 10:29 and authorisation a minute later, in every zone the authority may answer in: the
// print shows both in the zone of the issue, the authorisation after the issue.
TEST(DANFeFusoHorario, IssueAndAuthorisationShowInTheZoneOfTheIssue)
{
    const struct {
        const char* nome;
        const char* fusoEmissao;
        const char* dhRecbto;
        const char* emissao;       // the DANFC-e's issue
        const char* autorizacao;   // the protocol line of both prints
    } casos[] = {
        {"both at -03:00", "-03:00", "2026-12-15T10:30:05-03:00", "15/12/2026 10:29:00", "15/12/2026 10:30:05"},
        {"authority answering in UTC", "-03:00", "2026-12-15T13:30:05Z", "15/12/2026 10:29:00", "15/12/2026 10:30:05"},
        {"authority of another zone", "-03:00", "2026-12-15T09:30:05-04:00", "15/12/2026 10:29:00", "15/12/2026 10:30:05"},
        {"issued at the UTC machine's own zone", "+00:00", "2026-12-15T10:30:05-03:00", "15/12/2026 13:29:00",
         "15/12/2026 13:30:05"},
        {"across midnight", "-03:00", "2026-12-16T02:59:30Z", "15/12/2026 23:59:00", "15/12/2026 23:59:30"},
    };
    for (const auto& c : casos) {
        const std::string emitido = c.emissao;
        // The wall time of the issue in its own zone.
        const TDateTime dEmi = EncodeDateTime(StrToIntDef(emitido.substr(6, 4), 0), StrToIntDef(emitido.substr(3, 2), 0),
                                              StrToIntDef(emitido.substr(0, 2), 0), StrToIntDef(emitido.substr(11, 2), 0),
                                              StrToIntDef(emitido.substr(14, 2), 0), 0, 0);
        {
            TNFe n;
            nfe_teste::PreencherNFCe65(n);
            n.Ide.dEmi = dEmi;
            const TNFe lida = Processada(n, c.fusoEmissao, c.dhRecbto);
            TDEDiVAzDANFCEFR danfce;
            TDEDiVAzFRClass& m = danfce.Modulo();
            m.NFe = &lida;
            m.CarregaDadosNFe();
            EXPECT_EQ(Texto(m.cdsIdentificacao, "DEmi"), c.emissao) << c.nome;
            EXPECT_EQ(Texto(m.cdsParametros, "Contingencia_Valor"), std::string("135260000000001 ") + c.autorizacao) << c.nome;
        }
        {
            TNFe n;
            nfe_teste::PreencherNFe55(n);
            n.Ide.dEmi = dEmi;
            n.Ide.dSaiEnt = TDateTime();
            const TNFe lida = Processada(n, c.fusoEmissao, c.dhRecbto);
            TDEDiVAzDANFEFR danfe;
            TDEDiVAzFRClass& m = danfe.Modulo();
            m.NFe = &lida;
            m.CarregaParametros();
            EXPECT_EQ(Texto(m.cdsParametros, "Contingencia_Valor"), std::string("135260000000001 ") + c.autorizacao) << c.nome;
            EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", m.cdsParametros.Get("dhRecbto", 0).AsDateTime()), c.autorizacao)
                << c.nome;
        }
    }
}

}  // namespace danfe_fuso_teste
