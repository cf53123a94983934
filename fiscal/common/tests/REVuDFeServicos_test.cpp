#include "fiscal/common/dfe/REVuDFeServicos.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "fiscal/common/tests/DFeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kNs = "http://www.portalfiscal.inf.br/nfe/wsdl/";

std::string PastaServicos() { return quelvar::testing::PastaDoTeste("REVuDFeServicos"); }

void Escrever(const std::string& arquivo, const std::string& texto)
{
    std::ofstream(arquivo, std::ios::binary) << texto;
}

// A document kind whose authorities are not in the data folder keeps its table under its resource
// name; a component of another kind still builds the NF-e table from the lists.
std::vector<std::string> TabelaTeste() { return {"[XYZ_SP_H]", "Servico_1.00=https://xyz/h"}; }
std::vector<std::string> OutraTabela() { return {"[XYZ_SP_H]", "Servico_1.00=https://outra"}; }

TEST(REVuDFeServicos, ABuiltInTableIsTakenByItsResourceName)
{
    const std::string dir = PastaServicos();
    RegistrarRecursoServicos("RecursoDeTeste", &TabelaTeste);
    // The first registration of a name stays.
    RegistrarRecursoServicos("RECURSODETESTE", &OutraTabela);
    std::vector<std::string> linhas{"antes"};
    EXPECT_FALSE(LerRecursoServicos("OutroRecurso", linhas));
    EXPECT_EQ(linhas, std::vector<std::string>{"antes"});
    EXPECT_TRUE(LerRecursoServicos("recursodeteste", linhas));
    EXPECT_EQ(linhas, TabelaTeste());

    TREVuDFe dfe;
    dfe.Configuracoes.WebServices.ResourceName = "RecursoDeTeste";
    dfe.Configuracoes.Arquivos.SetIniServicos(dir + "/nao-existe.ini");
    dfe.Configuracoes.Arquivos.SetPathServicos(dir + "/sem-listas");
    EXPECT_EQ(dfe.LerURLDeParams("XYZ", "SP", TREVuTipoAmbiente::taHomologacao, "Servico", 1.0), "https://xyz/h");

    // A file named by IniServicos still comes first.
    Escrever(dir + "/servicos.ini", "[XYZ_SP_H]\nServico_1.00=https://arquivo\n");
    TREVuDFe comArquivo;
    comArquivo.Configuracoes.WebServices.ResourceName = "RecursoDeTeste";
    comArquivo.Configuracoes.Arquivos.SetIniServicos(dir + "/servicos.ini");
    EXPECT_EQ(comArquivo.LerURLDeParams("XYZ", "SP", TREVuTipoAmbiente::taHomologacao, "Servico", 1.0),
              "https://arquivo");

    // Without a table of its name the NF-e lists are read, and their folder is missing here.
    TREVuDFe nfe;
    nfe.Configuracoes.Arquivos.SetIniServicos(dir + "/nao-existe.ini");
    nfe.Configuracoes.Arquivos.SetPathServicos(dir + "/sem-listas");
    EXPECT_THROW(nfe.LerURLDeParams("NFe", "SP", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0),
                 EREVuDFeException);
}

// A component with no parameter INI file, reading the authorities' lists of the shared data folder.
TEST(REVuDFeServicos, ComponentFallsBackOnTheBuiltInTable)
{
    const std::string dir = PastaServicos();
    TREVuDFe dfe;
    dfe.Configuracoes.Arquivos.SetIniServicos(dir + "/nao-existe.ini");
    dfe.Configuracoes.Arquivos.SetPathServicos(QUELVAR_SHARED_DIR "/data/sefaz");

    struct Caso {
        const char* modelo;
        const char* uf;
        TREVuTipoAmbiente amb;
        const char* servico;
        double versaoPedida;
        double versao;  // found
        const char* url;
        const char* operacao;
        const char* metodo;
    } const casos[] = {
        {"NFe", "SP", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0, 4.0,
         "https://homologacao.nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx", "NFeStatusServico4", "nfeStatusServicoNF"},
        // A state served by the virtual authority of RS, in production.
        {"NFe", "AC", TREVuTipoAmbiente::taProducao, "NfeStatusServico", 4.0, 4.0,
         "https://nfe.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx", "NFeStatusServico4",
         "nfeStatusServicoNF"},
        {"NFe", "MA", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0, 4.0,
         "https://hom.sefazvirtual.fazenda.gov.br/NFeStatusServico4/NFeStatusServico4.asmx", "NFeStatusServico4",
         "nfeStatusServicoNF"},
        {"NFCe", "SE", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0, 4.0,
         "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx", "NFeStatusServico4",
         "nfeStatusServicoNF"},
        // Asked for 4.00, the register consult exists in 2.00 only.
        {"NFe", "MG", TREVuTipoAmbiente::taProducao, "NfeConsultaCadastro", 4.0, 2.0,
         "https://nfe.fazenda.mg.gov.br/nfe2/services/CadConsultaCadastro4", "CadConsultaCadastro4", "consultaCadastro4"},
    };
    for (const Caso& c : casos) {
        double v = c.versaoPedida;
        std::string url, ns, acao;
        dfe.LerServicoDeParams(c.modelo, c.uf, c.amb, c.servico, v, url, ns, acao);
        const std::string linha = std::string(c.modelo) + " " + c.uf + " " + c.servico;
        EXPECT_EQ(url, c.url) << linha;
        EXPECT_DOUBLE_EQ(v, c.versao) << linha;
        EXPECT_EQ(ns, kNs + c.operacao) << linha;
        EXPECT_EQ(acao, kNs + c.operacao + "/" + c.metodo) << linha;
    }
    // A service the authority has no address for ends at its section.
    double v = 4.0;
    std::string url, ns, acao;
    try {
        dfe.LerServicoDeParams("NFe", "MA", TREVuTipoAmbiente::taHomologacao, "NfeConsultaCadastro", v, url, ns, acao);
        ADD_FAILURE() << url;
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "URL para o serviço \"NfeConsultaCadastro\" não encontrada na sessão \"NFe_SVAN_H\" no "
                               "arquivo \"REVuServicos\"");
    }
}

// The table's exact form from two small lists; a parameter file, when there is one, wins.
TEST(REVuDFeServicos, TableFromSmallListsAndTheFileFirst)
{
    const std::string dir = PastaServicos();
    Escrever(dir + "/webservices_nfe_4.00.csv",
             "modelo;uf;ambiente;servico;operacao;metodo;versao;url\r\n"
             "55;SP;homologacao;NfeStatusServico;NFeStatusServico4;nfeStatusServicoNF;4.00;https://sp/ws\r\n"
             "55;SP;homologacao;NfeConsultaCadastro;CadConsultaCadastro4;consultaCadastro;2.00;\r\n"
             "\r\n"
             "55;SVRS;producao;NfeStatusServico;NFeStatusServico4;nfeStatusServicoNF;4.00;https://rs/ws\n");
    Escrever(dir + "/autorizadores.csv", "modelo;uf;autorizador\n55;SP;SP\n55;AC;SVRS\n");
    const std::vector<std::string> esperado = {
        "[NFe_SP_H]",
        "WSDL=NFe_SP_H_WSDL",
        "SoapAction=NFe_SP_H_SoapAction",
        "NfeStatusServico_4.00=https://sp/ws",
        "",
        "[NFe_SP_H_WSDL]",
        "NfeStatusServico_4.00=" + kNs + "NFeStatusServico4",
        "",
        "[NFe_SP_H_SoapAction]",
        "NfeStatusServico_4.00=" + kNs + "NFeStatusServico4/nfeStatusServicoNF",
        "",
        "[NFe_SVRS_P]",
        "WSDL=NFe_SVRS_P_WSDL",
        "SoapAction=NFe_SVRS_P_SoapAction",
        "NfeStatusServico_4.00=https://rs/ws",
        "",
        "[NFe_SVRS_P_WSDL]",
        "NfeStatusServico_4.00=" + kNs + "NFeStatusServico4",
        "",
        "[NFe_SVRS_P_SoapAction]",
        "NfeStatusServico_4.00=" + kNs + "NFeStatusServico4/nfeStatusServicoNF",
        "",
        "[NFe_AC_P]",
        "Usar=NFe_SVRS_P",
        "",
        "[NFe_AC_H]",
        "Usar=NFe_SVRS_H",
        "",
    };
    EXPECT_EQ(ParamsServicosInternos(dir), esperado);

    TConfiguracoes cfg("NFe");
    cfg.Arquivos.SetPathServicos(dir);
    cfg.Arquivos.SetIniServicos(dir + "/servicos.ini");
    cfg.LerParamsWebServices();
    EXPECT_EQ(cfg.WebServices.Params, esperado);
    Escrever(dir + "/servicos.ini", "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://arquivo/ws\r\n");
    cfg.LerParamsWebServices();
    EXPECT_EQ(cfg.WebServices.Params, (std::vector<std::string>{"[NFe_SP_H]", "NfeStatusServico_4.00=https://arquivo/ws"}));
}

TEST(REVuDFeServicos, MissingOrBrokenLists)
{
    const std::string dir = PastaServicos();
    struct Caso {
        const char* nome;
        const char* webservices;  // nullptr: no file
        const char* autorizadores;
        std::string mensagem;
    } const casos[] = {
        {"sem_lista", nullptr, "modelo;uf;autorizador\n", "Arquivo de Parâmetro não encontrado: "},
        {"sem_autorizadores", "x\n", nullptr, "Arquivo de Parâmetro não encontrado: "},
        {"campos_a_menos", "h\n55;SP;homologacao;NfeStatusServico;4.00;https://x\n", "modelo;uf;autorizador\n",
         "Linha inválida em "},
        {"modelo_desconhecido", "h\n57;SP;homologacao;a;b;c;4.00;https://x\n", "modelo;uf;autorizador\n",
         "Linha inválida em "},
        {"ambiente_desconhecido", "h\n55;SP;teste;a;b;c;4.00;https://x\n", "modelo;uf;autorizador\n",
         "Linha inválida em "},
    };
    for (const Caso& c : casos) {
        const std::string pasta = dir + "/" + c.nome;
        std::filesystem::create_directories(pasta);
        if (c.webservices)
            Escrever(pasta + "/webservices_nfe_4.00.csv", c.webservices);
        if (c.autorizadores)
            Escrever(pasta + "/autorizadores.csv", c.autorizadores);
        try {
            ParamsServicosInternos(pasta);
            ADD_FAILURE() << c.nome;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message().rfind(c.mensagem, 0), 0u) << c.nome << ": " << e.Message();
        }
    }
}

}  // namespace
