#include "platform/testing/ui/ScreenChecks.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using quelvar::testing::EnglishWords;
using quelvar::testing::ScreenProblems;
using ui::TScreenRecord;

// English is told from Portuguese by its words; codes and names in capitals are no words.
TEST(ScreenChecks, EnglishIsToldByItsWords)
{
    const struct {
        const char* Texto;
        size_t Palavras;
    } cases[] = {
        {"Operation not permitted", 2},
        {"Connection refused by the server", 5},
        {"Unable to open file", 4},
        {"Registro inserido com sucesso!", 0},
        {"Não foi possível enviar a solicitação!", 0},
        {"Nenhum produto encontrado para o filtro informado.", 0},
        {"Erro ao gravar: campo DESCRICAO inválido", 0},
        {"ERRO NO SERVIDOR: CONNECTION TO HOST", 0},
        {"Dados do cliente", 0},
        {"Produto sem estoque no PDV", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Texto);
        EXPECT_EQ(EnglishWords(c.Texto).size(), c.Palavras);
    }
}

// What no user may meet: a message in English, a details box with nothing in it, a window larger
// than the screen. What any user may meet passes.
TEST(ScreenChecks, WhatNoUserMayMeetIsFound)
{
    auto mensagem = [](const char* texto, const char* detalhes, bool mostrado) {
        TScreenRecord r;
        r.Kind = TScreenRecord::TKind::Message;
        r.Source = "frmMensagem";
        r.Text = texto;
        r.Title = "OPS, ALGO DEU ERRADO!";
        r.Details = detalhes;
        r.DetailsShown = mostrado;
        return r;
    };
    auto janela = [](const char* titulo, int w, int h) {
        TScreenRecord r;
        r.Kind = TScreenRecord::TKind::Window;
        r.Source = "frmTeste";
        r.Text = titulo;
        r.Width = w;
        r.Height = h;
        return r;
    };
    const struct {
        const char* Caso;
        TScreenRecord Registro;
        bool Falha;
    } cases[] = {
        {"português", mensagem("Registro inserido com sucesso!", "", false), false},
        {"inglês", mensagem("Could not connect to the server", "", false), true},
        {"detalhes vazios", mensagem("Não foi possível gravar", "  ", true), true},
        {"detalhes escritos", mensagem("Não foi possível gravar", "Campo obrigatório", true), false},
        {"detalhes fechados", mensagem("Não foi possível gravar", "", false), false},
        {"detalhes em inglês", mensagem("Não foi possível gravar", "Connection refused by the server", true), true},
        {"janela na tela", janela("Cadastro de Produtos", 1024, 768), false},
        {"janela alta", janela("Visualização de impressão", 900, 1100), true},
        {"janela larga", janela("Cadastro de Produtos", 1280, 700), true},
        {"título em inglês", janela("Print preview of the report", 800, 600), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caso);
        EXPECT_EQ(!ScreenProblems(c.Registro).empty(), c.Falha);
    }
}

// The form layer notes a window as it comes on screen and as it is resized there.
TEST(ScreenChecks, TheFormLayerNotesEachWindowShownAndItsSize)
{
    quelvar::testing::EnsureApplication();
    std::vector<TScreenRecord> vistos;
    ui::TScreenListener antes = ui::SetScreenListener([&](const TScreenRecord& r) { vistos.push_back(r); });
    {
        ui::TForm form(nullptr, QStringLiteral("frmVisto"));
        form.SetCaption(QStringLiteral("Visto na tela"));
        quelvar::testing::TFormDriver d(form, 500, 300);
        form.resize(1200, 900);
        quelvar::testing::TFormDriver::Process();
    }
    ui::SetScreenListener(antes);
    ASSERT_FALSE(vistos.empty());
    EXPECT_EQ(vistos.front().Source, "frmVisto");
    EXPECT_EQ(vistos.front().Text, "Visto na tela");
    bool grande = false;
    for (const TScreenRecord& r : vistos) grande = grande || (r.Width == 1200 && r.Height == 900);
    EXPECT_TRUE(grande);
}

} // namespace
