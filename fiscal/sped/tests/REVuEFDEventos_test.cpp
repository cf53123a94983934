#include "fiscal/sped/efd/REVuEFDEventos.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Blocks 0 and D as the EFD component holds them, with their holders: block 0 with a taxpayer and
// no data, block D with one D100 and two D110.
struct TArquivo {
    TBloco_0 Bloco_0;
    TBloco_D Bloco_D;
    TEventsBloco_0 EventsBloco_0{Bloco_0};
    TEventsBloco_B EventsBloco_B;
    TEventsBloco_D EventsBloco_D{Bloco_D};

    TArquivo()
    {
        for (TREVuSPED* b : {static_cast<TREVuSPED*>(&Bloco_0), static_cast<TREVuSPED*>(&Bloco_D)}) {
            b->Delimitador = "|";
            b->CurMascara = "#0.00";
            b->TrimString = true;
            b->DT_INI = EncodeDate(2023, 1, 1);
            b->DT_FIN = EncodeDate(2023, 1, 31);
        }
        TRegistro0000& r = Bloco_0.Registro0000New();
        r.DT_INI = EncodeDate(2023, 1, 1);
        r.DT_FIN = EncodeDate(2023, 1, 31);
        r.COD_VER = TREVuVersaoLeiauteSPEDFiscal::vlVersao117;
        r.NOME = "EMPRESA MODELO LTDA";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.IE = "110042490114";
        r.COD_MUN = 3550308;
        r.IND_PERFIL = TREVuIndPerfil::pfPerfilA;
        r.IND_ATIV = TREVuIndAtiv::atOutros;
        Bloco_D.Bloco_0 = &Bloco_0;
        Bloco_D.RegistroD001New().IND_MOV = TREVuIndMov::imComDados;
        TRegistroD100& d100 = Bloco_D.RegistroD100New();
        d100.COD_MOD = "57";
        d100.IND_FRT = TREVuIndFrt::tfSemCobrancaFrete;
        for (int item : {1, 2}) Bloco_D.RegistroD110New().NUN_ITEM = item;
    }

    // Blocks 0 and D written in file order; their lines.
    std::vector<std::string> Escreve()
    {
        Bloco_0.WriteRegistro0000();
        Bloco_0.WriteRegistro0001();
        Bloco_0.WriteRegistro0990();
        Bloco_D.WriteRegistroD001();
        Bloco_D.WriteRegistroD990();
        std::vector<std::string> linhas;
        for (const TREVuSPED* b : {static_cast<TREVuSPED*>(&Bloco_0), static_cast<TREVuSPED*>(&Bloco_D)})
            for (const std::string& l : b->Conteudo) linhas.push_back(l);
        return linhas;
    }
};

const std::string kLinha0000 =
    "|0000|018|0|01012023|31012023|EMPRESA MODELO LTDA|11222333000181||SP|110042490114|3550308|||A|1|";
const std::string kLinhaD100 = "|D100|0|0||57|00|||||||||0,00|0,00|9|0,00|0,00|0,00|0,00|||||";

// The file of TArquivo as written without events.
const std::vector<std::string> kSemEventos{
    kLinha0000, "|0001|1|", "|0990|3|", "|D001|0|", kLinhaD100, "|D110|001||0,00|0,00|", "|D110|002||0,00|0,00|",
    "|D990|5|"};

TEST(EFDEventos, WithoutHandlersTheFileIsAsWithoutEvents)
{
    {
        TArquivo a;
        EXPECT_EQ(a.Escreve(), kSemEventos) << "holders created, no handler given";
    }
    {
        TArquivo a;
        int chamadas = 0;
        a.EventsBloco_0.OnWriteRegistro0000 = [&](std::string& l) { l += "|X", ++chamadas; };
        a.EventsBloco_D.OnBeforeWriteRegistroD110 = [&](std::string& l) { l = "ANTES", ++chamadas; };
        a.EventsBloco_0.OnWriteRegistro0000 = {};
        a.EventsBloco_D.OnBeforeWriteRegistroD110 = {};
        EXPECT_EQ(a.Escreve(), kSemEventos) << "handlers given and cleared";
        EXPECT_EQ(chamadas, 0);
    }
}

TEST(EFDEventos, HandlersChangeAndAddLinesWhereTheyAreCalled)
{
    TArquivo a;
    a.EventsBloco_0.OnWriteRegistro0000 = [](std::string& l) { l += "|SUFIXO"; };
    a.EventsBloco_D.OnWriteRegistroD100 = [](std::string& l) { l.clear(); };
    a.EventsBloco_D.OnBeforeWriteRegistroD110 = [](std::string& l) { l = "INICIO D110"; };
    a.EventsBloco_D.OnAfterWriteRegistroD100 = [](std::string& l) { l = "|FIM D100"; };
    EXPECT_EQ(a.Escreve(), (std::vector<std::string>{
                               // The suffix stays before the closing delimiter.
                               "|0000|018|0|01012023|31012023|EMPRESA MODELO LTDA|11222333000181||SP|110042490114|"
                               "3550308|||A|1|SUFIXO|",
                               "|0001|1|", "|0990|3|", "|D001|0|",
                               // The emptied D100 is dropped; its items are still written.
                               "INICIO D110|", "|D110|001||0,00|0,00|", "|D110|002||0,00|0,00|", "|FIM D100|",
                               // The dropped D100 is counted; the lines of Before and After are not.
                               "|D990|5|"}));
    EXPECT_EQ(a.Bloco_D.RegistroD100Count, 1);
    EXPECT_EQ(a.Bloco_D.RegistroD110Count, 2);
    EXPECT_EQ(a.Bloco_0.Registro0990().QTD_LIN_0, 3);
}

// Each event of a holder reaches the block writer's event of the same name, and reads back.
template <class THolder, class TBloco>
void ConfereEventos(const char* bloco, THolder& holder, TBloco& b,
                    const std::vector<std::pair<TEventoPublicado THolder::*, TWriteRegistroEvent TBloco::*>>& pares)
{
    for (std::size_t i = 0; i < pares.size(); ++i) {
        const auto [doHolder, doBloco] = pares[i];
        const std::string marca = "evento " + std::to_string(i);
        holder.*doHolder = [marca](std::string& l) { l = marca; };
        std::string lido, noBloco;
        ASSERT_TRUE(static_cast<bool>((holder.*doHolder).Get())) << bloco << " " << i;
        (holder.*doHolder).Get()(lido);
        ASSERT_TRUE(static_cast<bool>(b.*doBloco)) << bloco << " " << i << ": the block's event was not set";
        (b.*doBloco)(noBloco);
        EXPECT_EQ(lido, marca) << bloco << " " << i;
        EXPECT_EQ(noBloco, marca) << bloco << " " << i << ": handed to another event of the block";
    }
}

TEST(EFDEventos, AHandlerSetOnAHolderReadsBackFromItsBlock)
{
    TArquivo a;
    using E0 = TEventsBloco_0;
    using B0 = TBloco_0;
    ConfereEventos<E0, B0>(
        "0", a.EventsBloco_0, a.Bloco_0,
        {{&E0::OnBeforeWriteRegistro0000, &B0::OnBeforeWriteRegistro0000},
         {&E0::OnBeforeWriteRegistro0200, &B0::OnBeforeWriteRegistro0200},
         {&E0::OnBeforeWriteRegistro0206, &B0::OnBeforeWriteRegistro0206},
         {&E0::OnBeforeWriteRegistro0500, &B0::OnBeforeWriteRegistro0500},
         {&E0::OnBeforeWriteRegistro0600, &B0::OnBeforeWriteRegistro0600},
         {&E0::OnBeforeWriteRegistro0990, &B0::OnBeforeWriteRegistro0990},
         {&E0::OnWriteRegistro0000, &B0::OnWriteRegistro0000},
         {&E0::OnWriteRegistro0200, &B0::OnWriteRegistro0200},
         {&E0::OnWriteRegistro0206, &B0::OnWriteRegistro0206},
         {&E0::OnWriteRegistro0500, &B0::OnWriteRegistro0500},
         {&E0::OnWriteRegistro0600, &B0::OnWriteRegistro0600},
         {&E0::OnWriteRegistro0990, &B0::OnWriteRegistro0990},
         {&E0::OnAfterWriteRegistro0000, &B0::OnAfterWriteRegistro0000},
         {&E0::OnAfterWriteRegistro0200, &B0::OnAfterWriteRegistro0200},
         {&E0::OnAfterWriteRegistro0206, &B0::OnAfterWriteRegistro0206},
         {&E0::OnAfterWriteRegistro0500, &B0::OnAfterWriteRegistro0500},
         {&E0::OnAfterWriteRegistro0600, &B0::OnAfterWriteRegistro0600},
         {&E0::OnAfterWriteRegistro0990, &B0::OnAfterWriteRegistro0990}});
    using ED = TEventsBloco_D;
    using BD = TBloco_D;
    ConfereEventos<ED, BD>("D", a.EventsBloco_D, a.Bloco_D,
                           {{&ED::OnBeforeWriteRegistroD100, &BD::OnBeforeWriteRegistroD100},
                            {&ED::OnBeforeWriteRegistroD110, &BD::OnBeforeWriteRegistroD110},
                            {&ED::OnBeforeWriteRegistroD510, &BD::OnBeforeWriteRegistroD510},
                            {&ED::OnWriteRegistroD100, &BD::OnWriteRegistroD100},
                            {&ED::OnWriteRegistroD110, &BD::OnWriteRegistroD110},
                            {&ED::OnWriteRegistroD510, &BD::OnWriteRegistroD510},
                            {&ED::OnAfterWriteRegistroD100, &BD::OnAfterWriteRegistroD100},
                            {&ED::OnAfterWriteRegistroD110, &BD::OnAfterWriteRegistroD110},
                            {&ED::OnAfterWriteRegistroD510, &BD::OnAfterWriteRegistroD510}});
}

TEST(EFDEventos, AHandlerSetOnTheBlockBypassesTheHolder)
{
    TArquivo a;
    a.EventsBloco_D.OnBeforeWriteRegistroD100 = [](std::string& l) { l = "do holder"; };
    a.Bloco_D.OnBeforeWriteRegistroD100 = [](std::string& l) { l = "do bloco"; };
    std::string lido;
    a.EventsBloco_D.OnBeforeWriteRegistroD100.Get()(lido);
    EXPECT_EQ(lido, "do holder");
    const std::vector<std::string> linhas = a.Escreve();
    EXPECT_EQ(linhas[4], "do bloco|") << "the writer calls the block's own event";
}

} // namespace
