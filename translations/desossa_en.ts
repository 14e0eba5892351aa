<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>desossa::production::TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
