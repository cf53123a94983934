#pragma once
// Cheque positions per bank for the fiscal printers that print cheques, in the format of the
// Bematech cheque file "BemaFi32.ini" (section "Formato", one line per bank), or built in.

#include <string>
#include <vector>

// One bank's positions: lines and columns of the fields.
struct TREVuCHQModelo {
    std::string Banco;
    int LinhaValor = 0, ColunaValor = 0;
    int LinhaExtenso1 = 0, ColunaExtenso1 = 0;
    int LinhaExtenso2 = 0, ColunaExtenso2 = 0;
    int LinhaFavorecido = 0, ColunaFavorecido = 0;
    int LinhaLocal = 0, ColunaLocal = 0;
    int ColunaDia = 0, ColunaMes = 0, ColunaAno = 0;
};

// The ordered list of models; nothing is loaded until first needed.
class TREVuCHQModelos {
public:
    TREVuCHQModelos() = default;

    // The model of the bank (read as an integer and written with three digits), else the model
    // "000", else null. Loads the models first when the list is empty. Throws EConvertError for a
    // code that is no number, and the loading's Exception (see SetArquivoBemaFiINI).
    const TREVuCHQModelo* AchaModeloBanco(const std::string& Banco);

    const std::string& ArquivoBemaFiINI() const noexcept { return m_arquivo; }
    // The same path does nothing; a missing file throws Exception "Arquivo %s não encontrado."
    // and changes nothing. Otherwise loads the models from it. A file without one good line (or
    // a file that disappeared) throws Exception "Erro lendo arquivo: <file>\r\n<reason>\r\n(Valores
    // padrões serão utilizados.)" after loading the program folder's "BemaFi32.ini" or the
    // built-in models; the previous path is then kept.
    void SetArquivoBemaFiINI(const std::string& AValue);

    int Count() const noexcept { return static_cast<int>(m_itens.size()); }
    const TREVuCHQModelo& GetObject(int i) const { return m_itens.at(static_cast<size_t>(i)); }
    void SetObject(int i, TREVuCHQModelo AModelo) { m_itens.at(static_cast<size_t>(i)) = std::move(AModelo); }
    void Add(TREVuCHQModelo AModelo) { m_itens.push_back(std::move(AModelo)); }
    void Insert(int i, TREVuCHQModelo AModelo)
    {
        m_itens.insert(m_itens.begin() + i, std::move(AModelo));
    }

private:
    void Carregar();

    std::string m_arquivo;
    std::vector<TREVuCHQModelo> m_itens;
};

// One line "bank=13 numbers" of the file (a "|" read as ","), or false when it is not one.
bool LerLinhaCHQModelo(const std::string& ALinha, TREVuCHQModelo& AModelo);
